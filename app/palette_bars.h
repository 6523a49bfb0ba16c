// The tool palettes of the sheet (4003), symbol (4006) and drawing (4012) templates. Each fixes
// its buttons, shows a help text for the chosen tool in pane 1 of the main frame's status bar,
// and, when a placement tool is chosen, asks for the tool's options in a dialog and keeps the
// answer as the tool's option object. A cancelled or refused dialog leaves the palette on its
// first button without an option for that tool. The sheet palette also switches its design tools
// off while the sheet shows its second layer.
#pragma once

#include "documents/drawing/palette_bar.h"

class CSheetDoc;

// The command that selects (button 0 of every palette).
constexpr int kPalettePointerCommand = 2126;

// The button tables of the three palettes: command ids in button order (two buttons a row).
constexpr int kSheetPaletteButtons = 20;
constexpr int kSymbolPaletteButtons = 12;
constexpr int kDrawingPaletteButtons = 10;
extern const UINT kSheetPaletteCommands[kSheetPaletteButtons];
extern const UINT kSymbolPaletteCommands[kSymbolPaletteButtons];
extern const UINT kDrawingPaletteCommands[kDrawingPaletteButtons];
// The status texts by button index (string ids).
extern const UINT kSheetPaletteTexts[kSheetPaletteButtons];
extern const UINT kSymbolPaletteTexts[kSymbolPaletteButtons];
extern const UINT kDrawingPaletteTexts[kDrawingPaletteButtons];

// The button images (one strip of 16 x 15 images each, in button order).
constexpr UINT IDB_SHEET_PALETTE = 4630;
constexpr UINT IDB_SYMBOL_PALETTE = 4631;
constexpr UINT IDB_DRAWING_PALETTE = 4632;

// The message for an empty name in the placed-object dialog.
constexpr UINT IDS_PLACED_NAME_EMPTY = 2177;

// Makes the bar at a third of the main window's width from its right edge and a third of its
// height from its top; null (the bar deleted) when it cannot be made.
CWnd* CreatePaletteOverMainFrame(CPaletteBar* pBar);

class CSheetPaletteBar : public CPaletteBar {
    DECLARE_DYNAMIC(CSheetPaletteBar)
public:
    CSheetPaletteBar();

    BOOL CreatePalette(CWnd* pParentWnd, int x, int y, BOOL bToggle, BOOL bDrag) override;
    void SelectButton(int nIndex, CDocument* pDoc) override;
    void OnSelectCommand(int nCommand, CDocument* pDoc) override;
    // Buttons 1 to 11 (the design tools) off or on; switching them off while one is checked
    // presses the first button.
    void SyncToolButtons(BOOL bEnable);
    void OnClose();

    DECLARE_MESSAGE_MAP()

protected:
    // The symbol placements (5177, 6205, 6206, 6211 without a block, 6232) in the drawing picker's
    // mode.
    void ChooseDrawing(int nCommand, int nMode);
    void EditPinText(CSheetDoc* pSheet);
    void EditBlock();
    void ChooseInstance();
    void EnterPlacedName();
};

class CDesignTypePaletteBar : public CPaletteBar {
    DECLARE_DYNAMIC(CDesignTypePaletteBar)
public:
    CDesignTypePaletteBar();

    BOOL CreatePalette(CWnd* pParentWnd, int x, int y, BOOL bToggle, BOOL bDrag) override;
    void SelectButton(int nIndex, CDocument* pDoc) override;
    void OnSelectCommand(int nCommand, CDocument* pDoc) override;
    void OnClose();

    DECLARE_MESSAGE_MAP()

protected:
    void EditPin();
    void EditPinRow();
};

class CAuxPaletteBar : public CPaletteBar {
    DECLARE_DYNAMIC(CAuxPaletteBar)
public:
    CAuxPaletteBar();

    BOOL CreatePalette(CWnd* pParentWnd, int x, int y, BOOL bToggle, BOOL bDrag) override;
    void SelectButton(int nIndex, CDocument* pDoc) override;
    void OnSelectCommand(int nCommand, CDocument* pDoc) override;
    void OnClose();

    DECLARE_MESSAGE_MAP()
};
