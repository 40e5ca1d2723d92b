#pragma once
// The one non-modal waiting window of the run, captioned "请等待..." with the text
// "正在加载请稍侯...". Callers make it visible and repaint it before a slow load and hide it
// afterwards.

#include "ui/kit/SkinKit.h"

class QLabel;

class Tfmwaiting : public SkinWindow {
    Q_OBJECT
public:
    explicit Tfmwaiting(QWidget* owner = nullptr);
    QLabel* lbl1;
};

// Created by the program entry after the main window; null before and after.
extern Tfmwaiting* fmwaiting;
