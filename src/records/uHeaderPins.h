#pragma once
// Controls laid over the column headers of a record window's grid (a filter combo over its
// column's header, a help button at a header's right end). A pinned control lives on the
// header's viewport and follows its section: when the grid scrolls sideways, when a section
// changes width or when columns are hidden or shown. Whether a control is visible stays with its
// window. Main thread only.

#include <QList>
#include <QObject>
#include <QPointer>

class QHeaderView;
class QTableView;
class QWidget;

class THeaderPins : public QObject {
public:
    // The pins of table's horizontal header (the object is a child of the table).
    explicit THeaderPins(QTableView* table);

    // w covers section over its whole width and the header's height.
    void Cover(QWidget* w, int section);
    // w keeps its size, at the right end of section, centred in the header's height (the header
    // grows to hold it).
    void AtRightEnd(QWidget* w, int section);

    // Moves every pinned control to its section (run by the header's changes; callers that
    // change widths in bulk may run it once after).
    void Place();

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    struct Pin {
        QPointer<QWidget> w;
        int section = 0;
        bool cover = true;
    };
    void Add(QWidget* w, int section, bool cover);
    QHeaderView* m_header;
    // The header's viewport, kept: its events still reach the filter while the header is
    // being destroyed, when the header can no longer be asked for it.
    QWidget* m_viewport;
    QList<Pin> m_pins;
};
