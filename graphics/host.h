// What graphic objects ask of the layers above them: the document that holds them and the
// application. The front end implements both interfaces and installs the application's with
// SetGraphicsHost at start-up; graphics/ knows no document, view or dialog class.
#pragma once

#include "platform/afx/core/geometry.h"
#include "platform/win/gdi/gdi.h"

class CDrawObj;
class CGdiCache;
class CNamedCollection;

// The drawing document, as a group that empties itself tells it about its children.
class CDrawObjDocument {
public:
    // Takes the object out of the active selection set (its own selection state stays).
    virtual void Deselect(CDrawObj* pObj, BOOL bRedraw, BOOL bUpdateSelection) = 0;
    // Null: redraw everything; an all-zero rectangle: nothing.
    virtual void InvalidateRect(const CRect* pRect, BOOL bRedraw, BOOL bUpdateSelection) = 0;

protected:
    ~CDrawObjDocument() = default;
};

// The application's services.
class CGraphicsHost {
public:
    // The application's one cache (text objects measure and draw through it).
    virtual CGdiCache* GetGdiCache() = 0;
    // The metrics of the font on the main window's device context; FALSE when it cannot be made.
    virtual BOOL GetFontMetrics(const LOGFONT& logFont, TEXTMETRIC* pMetrics) = 0;
    // Runs the item dialog on a settings collection; TRUE when the user accepted the changes.
    virtual BOOL EditItemModal(CNamedCollection* pItems) = 0;
    // Every document refreshes its views (the broadcast to the document templates).
    virtual void UpdateAllDocuments() = 0;

protected:
    ~CGraphicsHost() = default;
};

// Installs the application's host (null removes it); answers the one it replaces.
CGraphicsHost* SetGraphicsHost(CGraphicsHost* pHost);
CGraphicsHost* GetGraphicsHost();

// The host's cache, or null before one is installed.
CGdiCache* GetAppGdiCache();
// Through the host; without one, on a screen device context.
BOOL GetFontMetrics(const LOGFONT& logFont, TEXTMETRIC* pMetrics);
