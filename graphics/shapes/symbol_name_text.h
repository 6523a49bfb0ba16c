// CSymbolNameText: the framed name box beside a connection point (a net symbol's name, an
// instance pin's net name). It is aligned to its anchor (the text object's top-left corner) by a
// horizontal alignment (0 left, 1 centred, 2 right) and a vertical one (0 top, 1 middle,
// 2 bottom), and never gets narrower than the widest text it has shown.
#pragma once

#include "graphics/text/draw_text.h"

class CSymbolNameText : public CDrawText {
    DECLARE_SERIAL(CSymbolNameText)
public:
    CSymbolNameText() = default;
    CSymbolNameText(LPCSTR lpszText, CPoint anchor, CModelDocument* pDoc, int nFont, int nColor,
                    DWORD nFormat, int nHAlign, int nVAlign);

    int m_nHAlign = 0;
    int m_nVAlign = 0;
    // In unzoomed units; starts at 0 and only grows.
    int m_nWidest = 0;

    // The frame (in zoomed units) that the next drawing at the zoom uses; widens m_nWidest.
    CRect FrameAt(CDC* pDC, int nZoom);
    // Draws the frame with the DC's current pen and brush, then the text inside it.
    int Draw(CDC* pDC, CGdiCache* pCache, int nZoom) override;
};
