// What the shapes ask of the layers above them: the sheet document that holds them, the hierarchy
// through which a sheet is shown, the property editors, the settings and the dialogs. The front
// end implements these interfaces and installs its services with SetShapeServices; until it does,
// the defaults answer "nothing": texts come from the elements, edits answer 0, there is no
// property list and the inter-instance option is off.
//
// Every virtual here has a default, so that an operation can be added without touching the
// implementations.
#pragma once

#include "connect/hierarchy_context.h"
#include "graphics/host.h"
#include "platform/afx/core/string.h"
#include "platform/win/gdi_types.h"

#include <memory>
#include <vector>

class CArchive;
class CBoxGroupShape;
class CDrawObj;
class CGdiCache;
class CModelDocument;
class CModelObject;
class CPropertyItem;
class CStatus;
class CWnd;

// The mirror of a design object that an edit in an instance context goes to: by the object's
// kind through the map (12, 13, 66), the point-list mirrors (20, 21) or the list (65); the object
// itself without a context or without a mirror.
CModelObject* FindMirrorOf(CHierarchyContext* pContext, CModelObject* pObject);

// The drawing document as the shapes use it (the sheet and symbol documents implement it).
class CShapeDocument : public CDrawObjDocument {
public:
    // A sheet document (of those, Parts of the shapes ask the instance context and the label
    // notices); symbol documents answer FALSE.
    virtual BOOL IsSheetDocument() const { return FALSE; }
    // The hierarchy item through which the sheet is shown, or null.
    virtual CHierarchyContext* GetInstanceContext() { return nullptr; }
    virtual CModelDocument* GetModelDocument() { return nullptr; }
    // The cache the document draws with; null: the application's.
    virtual CGdiCache* GetGdiCache() { return nullptr; }
    // Appends {document, object} to the active selection set with the selection state.
    virtual void Select(CDrawObj* pObj, int nSelect, BOOL bRedraw, BOOL bUpdateSelection, BOOL bQuiet);
    // The objects of the active selection set, in its order.
    virtual std::vector<CDrawObj*> GetSelection() { return {}; }
    // The sheet's root shape (its box), which snaps points to the grid; null without one.
    virtual CBoxGroupShape* GetRootShape() { return nullptr; }
    // Hands a shape to the document, which then owns it (its add operation with the redraw,
    // update-selection and mark-modified flags); FALSE when the document takes none, and the
    // caller keeps it.
    virtual BOOL AddObject(CDrawObj*, BOOL /*bRedraw*/, BOOL /*bUpdateSelection*/, BOOL /*bModified*/) {
        return FALSE;
    }
    // Takes a shape it holds out of the document and destroys it.
    virtual void DeleteObject(CDrawObj*) {}
    // The three notices after a label edit: the label's name changed, its value was updated,
    // the edit ended.
    virtual void OnLabelChange(CPropertyItem* pItem, CModelObject* pTarget);
    virtual void OnLabelUpdate(CPropertyItem* pItem, CModelObject* pTarget, int nFlag);
    virtual void OnLabelEditEnd(CPropertyItem* pItem);
    // The notices of a property edit that made a label, or removes one: the document drops
    // what shows the label, then (the base's part) the object's label goes.
    virtual void OnLabelAdded(CPropertyItem* pItem, CModelObject* pTarget);
    virtual void OnLabelRemoved(CPropertyItem* pItem, CModelObject* pTarget);

protected:
    ~CShapeDocument() = default;
};

// The shape document behind a draw-object document, or null.
CShapeDocument* AsShapeDocument(CDrawObjDocument* pDoc);
// The document's instance context, null for any document that is not a sheet shown through one.
CHierarchyContext* InstanceContextOf(CDrawObjDocument* pDoc);

// What the shapes ask of a design object's property editor. The front end's design property
// item (the owning item link over the object's properties) implements it.
class CDesignPropEditor {
public:
    virtual ~CDesignPropEditor() = default;
    // Whether the bound object still resolves.
    virtual BOOL IsValid() { return FALSE; }
    // Runs the property dialog: 1 when the user accepted the changes, 0 otherwise (also when
    // there was nothing to show).
    virtual int Edit() { return 0; }
};

// The user properties of a design object as a list that dialogs edit and archives carry: what the
// shapes need of the front end's CDesignList, which the services make.
class CUserPropertyList {
public:
    virtual ~CUserPropertyList() = default;
    virtual void Reload(CModelObject* pObject);
    // Writes the list back into the object: removes the object's properties missing from it and
    // sets the others.
    virtual CStatus ApplyToObject(CModelObject* pObject, CHierarchyContext* pContext);
    virtual void Serialize(CArchive& ar);
};

// What the font and style dialog edits. The first form shows the wrapper's own values; the second
// is preset from the fields below. After OK the dialog leaves its result in the same fields.
struct CFontStyleRequest {
    CModelObject* pWrapper = nullptr; // the first form: the element on the sheet
    UINT nTemplate = 2045;
    CString strText;
    int nRotationCode = 0;
    LOGFONT logFont{};
    int nColor = 48;
    int nColor2 = 0; // the colour the colour list's own entry (48) shows
    BOOL bDefaultFont = FALSE;
    // What the default-font choice restores (a face name left empty: logFont).
    LOGFONT defaultFont{};
};

// What the item name dialog of a label edits, through the item editor.
struct CItemNameRequest {
    CPropertyItem* pItem = nullptr;
    CModelObject* pTarget = nullptr;
    CShapeDocument* pDoc = nullptr;
    COLORREF color = 0;
    LOGFONT logFont{};
    BOOL bWritable = FALSE;
    // After OK: whether the name changed, and the edited text.
    BOOL bNameChanged = FALSE;
    CString strText;
};

class CShapeServices {
public:
    virtual ~CShapeServices() = default;

    // --- Settings ---
    // The application's inter-instance option (settings item 3): the inter-instance selection
    // messages go out only while it is on.
    virtual BOOL GetBoolSetting3() { return FALSE; }
    virtual void SetBoolSetting3(BOOL) {}
    // The registered inter-instance message; 0 when the application registered none.
    virtual UINT GetInterInstanceMessage() { return 0; }

    // --- Property editors and lists ---
    // An editor item on the object (or none) with its documents and context; the default answers
    // an item that is not valid and edits nothing.
    virtual std::unique_ptr<CDesignPropEditor> CreateDesignPropItem(CModelObject* pObject,
                                                                    CShapeDocument* pSheetDoc,
                                                                    CModelDocument* pModelDoc,
                                                                    CHierarchyContext* pContext, int nFlags);
    // The object's user properties as a list (a CDesignList); null: no list.
    virtual std::unique_ptr<CUserPropertyList> CreateDesignList(CModelObject*) { return nullptr; }

    // --- Dialogs ---
    // The graphic style dialog on the element or its wrapper: pen style and width class, and with
    // bFilled also brush style and hatch. TRUE when confirmed (the element carries the result).
    virtual BOOL EditGraphicStyle(CModelObject*, BOOL /*bFilled*/) { return FALSE; }
    // The font and style dialog; TRUE when confirmed.
    virtual BOOL EditFontStyle(CFontStyleRequest&) { return FALSE; }
    // The item name dialog of a label; TRUE when confirmed (and the editor applied).
    virtual BOOL EditItemName(CItemNameRequest&) { return FALSE; }
    // The two-text dialog (first and second text) and the one-text dialog on the caller's
    // texts; TRUE when confirmed, and the texts then hold the result.
    virtual BOOL EditTwoTexts(CString& /*rFirst*/, CString& /*rSecond*/, CWnd* /*pParent*/) { return FALSE; }
    virtual BOOL EditOneText(CString& /*rText*/, CWnd* /*pParent*/) { return FALSE; }
};

// Installs the front end's services (null puts the defaults back); answers the ones replaced.
CShapeServices* SetShapeServices(CShapeServices* pServices);
// The installed services, else the defaults.
CShapeServices& ShapeServices();

// Option 3 switched off for a scope and back on at its end, also when the scope is left by an
// exception; nothing changes when the option was off.
class CInterInstanceQuiet {
public:
    CInterInstanceQuiet();
    ~CInterInstanceQuiet();
    CInterInstanceQuiet(const CInterInstanceQuiet&) = delete;
    CInterInstanceQuiet& operator=(const CInterInstanceQuiet&) = delete;

private:
    BOOL m_bWasOn;
};

// Posts the registered inter-instance message to every top-level window, only while option 3 is
// on and a message is registered; answers whether it was posted.
BOOL PostInterInstanceMessage(WPARAM wParam, LPARAM lParam);

// A status that a shape does not act on by design is noted in the message log when it is a
// failure, with what was being done.
void LogIgnoredStatus(const CStatus& status, LPCSTR lpszWhat);
