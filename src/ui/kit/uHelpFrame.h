#pragma once
// The frame of the help pictures laid over a window (the play pages' step guide, the bet log's
// first-use picture): a modal dialog without border, slightly translucent (235 of 255), its
// corners rounded on every resize by the radius it is given. Main thread.

#include <QDialog>

class THelpFrame : public QDialog {
    Q_OBJECT
public:
    // cornerRadius: the radius of the rounded corners in pixels.
    THelpFrame(QWidget* owner, double cornerRadius);

    static constexpr double Opacity = 235.0 / 255.0;

protected:
    void resizeEvent(QResizeEvent* e) override;

private:
    double m_radius;
};
