#pragma once
// The step guide of a play page ("过滤引导"): three pictures laid over the main window, each
// drawing its own "下一步", "上一步" and "关闭" faces, with flat transparent buttons placed
// exactly over them. A click on a picture goes one step on; the last step closes the guide.
//
//     Tfmhelpshow guide(mainWindow);   // or ShowHelpGuide(mainWindow, 2)
//     guide.Apage = 2;
//     guide.resize(mainWindow->size());
//     UiServices::instance().execDialog(&guide);

#include "ui/kit/uHelpFrame.h"

#include <QPixmap>
#include <QRect>
#include <array>

class QLabel;
class QPushButton;

// Guides: 0 single match, 1 choose 9, 2 jingcai filter, 3 jingcai proxy buying, 4 single-match
// win/lose, 5 jingcai single-match proxy buying; steps 1 to 3.
constexpr int HelpGuideCount = 6;
constexpr int HelpGuideSize[2] = {1150, 768};
enum class THelpButton { Next = 0, Previous = 1, Close = 2 };

// The button's rectangle on the guide's picture of the step; an empty rectangle when the step
// has no such button.
QRect HelpGuideRect(int apage, int step, THelpButton button);
// The picture's resource name ("kx_1" .. "jcdg_3") and its path in the resources.
QString HelpGuideName(int apage, int step);
QString HelpGuidePath(int apage, int step);

class Tfmhelpshow : public THelpFrame {
    Q_OBJECT
public:
    explicit Tfmhelpshow(QWidget* owner = nullptr);

    int Apage = 0;
    int Fpage = 1;
    std::array<QPixmap, 3> target_image;

    QLabel* Image1;    // stretched over the whole window, behind the picture
    QLabel* imghelp;   // the step's picture, 1150 x 768 at the top left (smaller in a smaller window)
    QPushButton* spstep;
    QPushButton* spantestep;
    QPushButton* spclose;

    // Loads the guide's three pictures and shows step 1; false when a picture cannot be
    // loaded (the window then closes as soon as it is shown).
    bool LoadGuide();
    void NextStep();
    void PreviousStep();

protected:
    void showEvent(QShowEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void ShowStep(int step);
    // Sizes the picture to the window and places the step's buttons on it.
    void PlaceStep();

    bool m_loaded = false;
};

// Shows guide apage over the main window, modally; nothing happens when its pictures are missing.
void ShowHelpGuide(QWidget* mainWindow, int apage);
