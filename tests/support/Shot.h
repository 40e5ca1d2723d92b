#pragma once
// Pictures of what a test shows, for looking at by eye: saved only when VORNEX_SHOT_DIR names a
// folder, never checked.
#include <QGuiApplication>
#include <QPixmap>
#include <QScreen>
#include <QString>
#include <QWidget>

// Saves a picture of w as <name>.png in the folder VORNEX_SHOT_DIR names; nothing when unset.
inline void Shot(QWidget* w, const char* name)
{
    const QString folder = qEnvironmentVariable("VORNEX_SHOT_DIR");
    if (!folder.isEmpty())
        w->grab().save(folder + u'/' + QLatin1String(name) + QStringLiteral(".png"));
}

// Saves a picture of the whole screen as the window system shows it (every top-level window in
// its place) as <name>.png in the folder VORNEX_SHOT_DIR names; nothing when unset.
inline void ShotScreen(const char* name)
{
    const QString folder = qEnvironmentVariable("VORNEX_SHOT_DIR");
    if (!folder.isEmpty())
        QGuiApplication::primaryScreen()->grabWindow(0).save(folder + u'/' + QLatin1String(name) + QStringLiteral(".png"));
}
