#pragma once
// The main view's background: the wallpaper stretched over the client area when one is loaded,
// else the client area filled with the current palette's Main Background. A wallpaper whose file
// failed to load counts as none.

#include <QRect>

class CDib;
class QPainter;

// pWallpaper may be null. Makes a default palette current when there is none.
void PaintViewBackground(QPainter& painter, const QRect& clientRect, const CDib* pWallpaper);
