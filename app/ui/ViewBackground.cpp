/*
 * Paints the view background: the wallpaper when its Draw reports success, else a fill with the
 * current palette's Main Background.
 */
#include "app/ui/ViewBackground.h"

#include <QPainter>

#include "app/VColorPalette.h"
#include "app/ui/kit/CDib.h"
#include "app/ui/kit/ColorRefQt.h"

void PaintViewBackground(QPainter& painter, const QRect& clientRect, const CDib* pWallpaper) {
  if (pWallpaper != nullptr && pWallpaper->Draw(painter, clientRect)) return;
  painter.fillRect(clientRect, ColorRefToQColor(EnsureDefaultPalette().m_crMainBack));
}
