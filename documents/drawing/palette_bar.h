// CPaletteBar: the floating tool palette of a document template of the sheet family. One button
// is checked; choosing one drops the active tool of the current document, records the command and
// runs its preparation (the bitmap tool asks for its file). For each tool command it keeps the
// tool's option object, which the views hand to the tool they make on the next press.
#pragma once

#include "app/bar_base.h"
#include "platform/win/gdi_types.h"

#include <memory>
#include <vector>

class CDocument;
class CDrawObj;
class CDrawingDoc;
class CModelDocument;
class CPaletteDocTemplate;

// The bitmap tool's command.
constexpr UINT kBitmapToolCommand = 2141;
// A command after which a released tool returns the palette to the selection command.
constexpr UINT kReturnToSelectCommand = 0xffff;

// The option object of the text tools (2137, 6213) and of the bitmap tool, which keeps its file
// in the text. A font taken from a model document's default fonts names that document and the
// font slot (12, 13 or 14); the document is only compared, never reached through.
class CFontToolOptions : public CObject {
    DECLARE_DYNAMIC(CFontToolOptions)
public:
    CFontToolOptions() = default;

    CString m_strText;
    LOGFONT m_logFont{};
    CModelDocument* m_pModelDoc = nullptr;
    int m_nFontKind = 0; // 0: a font of its own
    int m_nStyle = 0;
};

// The option object of the placed-object tool (6216): the object's name.
class CTextToolOptions : public CObject {
    DECLARE_DYNAMIC(CTextToolOptions)
public:
    explicit CTextToolOptions(LPCSTR lpszText = "") : m_strText(lpszText) {}

    CString m_strText;
};

// The option object of the stamp tool (6217): the graphic to place, owned; none places nothing.
class CObjectToolOptions : public CObject {
    DECLARE_DYNAMIC(CObjectToolOptions)
public:
    explicit CObjectToolOptions(CDrawObj* pObject = nullptr);
    ~CObjectToolOptions() override;
    CObjectToolOptions(const CObjectToolOptions&) = delete;
    CObjectToolOptions& operator=(const CObjectToolOptions&) = delete;

    std::unique_ptr<CDrawObj> m_pObject;
};

class CPaletteBar : public CButtonBar {
    DECLARE_DYNAMIC(CPaletteBar)
public:
    explicit CPaletteBar(CPaletteDocTemplate* pTemplate);
    ~CPaletteBar() override;

    // Creates the bar window; the palettes of the templates load their buttons as well.
    virtual BOOL CreatePalette(CWnd* pParentWnd, int x, int y, BOOL bToggle, BOOL bDrag) {
        return CreateBar(pParentWnd, x, y, bToggle, bDrag);
    }

    // Checks the button (-1: none), then OnSelectCommand with its command (-1 without one).
    virtual void SelectButton(int nIndex, CDocument* pDoc);
    virtual int GetCurrentCommand() const { return m_nCurrentCommand; }
    // The document, or the template's current one when null, when it is a drawing document:
    // its tool is dropped; the command is recorded and prepared.
    virtual void OnSelectCommand(int nCommand, CDocument* pDoc);

    // A command without a button unchecks to the first button and is recorded all the same.
    void PressCommand(int nCommand, CDocument* pDoc);
    // Whether one of the bar's buttons carries the command.
    BOOL OffersCommand(int nCommand) const;

    void OnButtonSelected(int nIndex, int nFlag) override;
    BOOL SetButtons(UINT nBitmapID, const UINT* lpIDArray, int nIDCount, int nWrap) override;
    BOOL SetButtonsWithBitmaps(const UINT* lpBitmapIDs, const UINT* lpIDArray, int nIDCount,
                               int nWrap) override;

    void AddEntry(int nCommand);
    void AddEntriesForButtons();
    // The command's option object, or null.
    CObject* FindTool(int nCommand) const;
    // Stores the object as the command's option object (deleting the old one); without an entry
    // nothing is stored and the caller keeps the object.
    BOOL SetTool(int nCommand, CObject* pObject);
    void ClearToolFor(int nCommand);
    void DeleteAllEntries();

    BOOL GetReturnFlag() const { return m_bReturnToSelect; }
    // Whether a placement returns the palette to the selection command.
    void SetReturnFlag(BOOL bReturn) { m_bReturnToSelect = bReturn; }
    CPaletteDocTemplate* GetTemplate() const { return m_pTemplate; }

    // Escape releases the current document's tool by the key's repeat count.
    void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
    void OnClose();

    DECLARE_MESSAGE_MAP()

protected:
    struct Entry {
        int nCommand;
        std::unique_ptr<CObject> pOptions;
    };
    Entry* FindEntry(int nCommand);
    const Entry* FindEntry(int nCommand) const;
    // The bitmap tool's file prompt: a file not chosen or refused falls back to the first button.
    void PromptForBitmap();
    CDrawingDoc* ResolveDocument(CDocument* pDoc) const;

    int m_nCurrentCommand = 0;
    std::vector<Entry> m_entries;
    CPaletteDocTemplate* m_pTemplate;
    BOOL m_bReturnToSelect = FALSE;
};
