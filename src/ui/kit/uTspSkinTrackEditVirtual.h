#pragma once
// A skinned whole-number edit with a button that pops a vertical track bar up beside it (the
// batch frame's filter rate). Typing keeps Value inside MinValue..MaxValue while letting a
// number that is still being typed stand; the arrow keys and the wheel step it by Increment;
// dragging the bar sets it. The bar opens on the button, shown without taking the focus (the
// edit keeps it), to the right of the edit and centred on it, and closes on Escape, on the
// button, when the edit loses the focus and when the pointer is pressed anywhere else.
//
// Main thread only.

#include <QLineEdit>
#include <QPointer>
#include <QSlider>

class QTimer;
class SkinButton;

// The track bar the edit pops up: a window of its own that never takes the focus.
class TspSkinPopupTrackBar : public QSlider {
    Q_OBJECT
public:
    explicit TspSkinPopupTrackBar(QWidget* parent);
    // A click on the groove moves the thumb there instead of by a page.
    bool JumpWhenClick() const { return FJumpWhenClick; }
    void SetJumpWhenClick(bool value) { FJumpWhenClick = value; }

protected:
    void mousePressEvent(QMouseEvent* e) override;

private:
    bool FJumpWhenClick = false;
};

class TspSkinTrackEditVirtual : public QLineEdit {
    Q_OBJECT
public:
    // Where the track bar opens: right of the edit, or over the edit's right end.
    enum TTrackBarPopupKind { tbpRight, tbpLeft };
    // The length of the vertical bar.
    static constexpr int TrackBarLength = 120;

    explicit TspSkinTrackEditVirtual(QWidget* parent = nullptr);
    ~TspSkinTrackEditVirtual() override;

    // Equal bounds mean no range. Writing a bound leaves Value as it is until it next changes.
    int MinValue() const { return FMinValue; }
    void SetMinValue(int value) { FMinValue = value; }
    int MaxValue() const { return FMaxValue; }
    void SetMaxValue(int value) { FMaxValue = value; }
    int Value() const { return FValue; }
    // Stores the number held to the range, shows it and moves the open bar to it.
    void SetValue(int value);
    int Increment() const { return FIncrement; }
    void SetIncrement(int value) { FIncrement = value; }
    bool SupportUpDownKeys() const { return FSupportUpDownKeys; }
    void SetSupportUpDownKeys(bool value) { FSupportUpDownKeys = value; }
    TTrackBarPopupKind PopupKind() const { return FPopupKind; }
    void SetPopupKind(TTrackBarPopupKind value) { FPopupKind = value; }
    // 0: the edit's width.
    int TrackBarWidth() const { return FTrackBarWidth; }
    void SetTrackBarWidth(int value) { FTrackBarWidth = value; }
    const QString& TrackBarSkinDataName() const { return FTrackBarSkinDataName; }
    void SetTrackBarSkinDataName(const QString& value) { FTrackBarSkinDataName = value; }
    bool JumpWhenClick() const;
    void SetJumpWhenClick(bool value);
    // Translucency of the open bar (0..255) and whether it fades in.
    bool TrackBarAlphaBlend() const { return FTrackBarAlphaBlend; }
    void SetTrackBarAlphaBlend(bool value) { FTrackBarAlphaBlend = value; }
    bool TrackBarAlphaBlendAnimation() const { return FTrackBarAlphaBlendAnimation; }
    void SetTrackBarAlphaBlendAnimation(bool value) { FTrackBarAlphaBlendAnimation = value; }
    int TrackBarAlphaBlendValue() const { return FTrackBarAlphaBlendValue; }
    void SetTrackBarAlphaBlendValue(int value) { FTrackBarAlphaBlendValue = value; }

    // Clamping: with equal bounds the number as it is, otherwise held to MinValue..MaxValue.
    int Clamp(int64_t value) const;

    SkinButton* Button() const { return FButton; }
    TspSkinPopupTrackBar* TrackBar() const { return FTrackBar; }
    bool TrackBarOpen() const;
    void OpenTrackBar();
    void CloseTrackBar();

protected:
    void keyPressEvent(QKeyEvent* e) override;
    void wheelEvent(QWheelEvent* e) override;
    void focusInEvent(QFocusEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void TextTyped(const QString& text);
    void TrackBarMoved(int position);
    // Steps Value, or the open bar's position, by delta.
    void StepBy(int delta);
    void ButtonClicked();
    void PlaceButton();
    void FadeStep();
    // Whether a typed character gets into the text (Escape closes the bar first).
    bool CharAccepted(QChar c) const;

    int FMinValue = 0;
    int FMaxValue = 100;
    int FValue = 0;
    int FIncrement = 1;
    bool FSupportUpDownKeys = true;
    TTrackBarPopupKind FPopupKind = tbpRight;
    int FTrackBarWidth = 0;
    QString FTrackBarSkinDataName = QStringLiteral("htrackbar");
    bool FTrackBarAlphaBlend = false;
    bool FTrackBarAlphaBlendAnimation = false;
    int FTrackBarAlphaBlendValue = 0;
    int FFadeAlpha = 0;

    SkinButton* FButton;
    QPointer<TspSkinPopupTrackBar> FTrackBar;
    QTimer* FFade;
};
