// The nodes of the design tree: one node per line of the project document's tree. A node shows one
// thing of the loaded design (a document, an item container, an item of a container, a named list
// or named string, a drawing, a library, a plain database object) with a bitmap and a text, knows
// its place through parent, first-child and next-sibling links and a level, and finds its design
// object by its key, loading it on first use. Nodes rename their objects, order themselves among
// their siblings and draw their line (tree_node_draw.cpp).
//
// The project document's line array owns the nodes that are lines; links never own, and a node
// never owns its design object. The links live in the enumerators' interface (design_tree.h), so
// dbcore's enumerators walk these very nodes.
//
// Type codes (a collapsed node has no child lines, an expanded one has them):
//   1, 2    design document held as CAltFormatDocument, collapsed / expanded
//   3, 4    design document held as CModelDocument, collapsed / expanded
//   5..8    container, collapsed: with items; an instance of a mode-2 tree; the alternate-format
//           document's own container; the top instance of a mode-2 tree. 9..12: expanded
//   13, 15  item; 14, 16 item of a mode-2 tree
//   17, 18  named list; named string
//   19..22  drawing of kind 33, 34, 35, 64; 26, 27 of kind 75, 76; 28 a drawing
//   23      plain database object (kind 8), always grey
//   24, 25  library root, expanded / collapsed
#pragma once

#include "dbcore/document/design_tree.h"
#include "foundation/sorted_list.h"
#include "graphics/text/text_item.h"
#include "platform/afx/collections/array.h"
#include "platform/win/types.h"

#include <cstdint>
#include <unordered_map>

class CArchive;
class CBitmap;
class CDesignDoc;
class CModelDocument;
class CModelObject;
class CNameRegistry;
class COleDataSource;

enum : int {
    kNodeAltDocCollapsed = 1,
    kNodeAltDocExpanded = 2,
    kNodeModelDocCollapsed = 3,
    kNodeModelDocExpanded = 4,
    kNodeContainer = 5,
    kNodeInstance = 6,
    kNodeOwnContainer = 7,
    kNodeTopInstance = 8,
    kNodeContainerOpen = 9,
    kNodeInstanceOpen = 10,
    kNodeOwnContainerOpen = 11,
    kNodeTopInstanceOpen = 12,
    kNodeItem = 13,
    kNodeInstanceItem = 14,
    kNodeNamedList = 17,
    kNodeNamedString = 18,
    kNodeDrawing33 = 19,
    kNodeDrawing34 = 20,
    kNodeDrawing35 = 21,
    kNodeDrawing64 = 22,
    kNodePlainObject = 23,
    kNodeLibraryOpen = 24,
    kNodeLibraryClosed = 25,
    kNodeDrawing75 = 26,
    kNodeDrawing76 = 27,
    kNodeDrawing = 28,
};

// The height of a tree line in pixels, whatever the font.
constexpr int kTreeLineHeight = 18;

// Copies the bitmap to (x, y); where it has the key colour the device keeps what it shows (masks
// of one bit per pixel, so every device draws it alike).
void DrawTransparentBitmap(CDC* pDC, CBitmap* pBitmap, int x, int y, COLORREF keyColour);

// Sibling orders of Compare: by class only, by class and name, by class and stored position.
enum : int { kCompareClass = 0, kCompareName = 1, kCompareStored = 2 };

class CTreeNode : public CTextItem, public CDesignTreeNode {
    DECLARE_SERIAL(CTreeNode)
public:
    CTreeNode();
    // With a parent the node becomes its parent's last child, one level deeper; without one it is
    // a top-level node of level 0 and is not linked. Link mode 0 is the only one.
    CTreeNode(LPCSTR lpszText, LPCSTR lpszKey, int nType, CTreeNode* pParent, int nLinkMode,
              CModelObject* pObject, BOOL bGrey);
    ~CTreeNode() override;

    // ---- Links ----
    CTreeNode* GetParent() const { return static_cast<CTreeNode*>(m_pParent); }
    CTreeNode* GetFirstChild() const { return static_cast<CTreeNode*>(m_pFirstChild); }
    CTreeNode* GetNextSibling() const { return static_cast<CTreeNode*>(m_pNextSibling); }
    void SetParent(CTreeNode* pParent) { m_pParent = pParent; }
    void SetFirstChild(CTreeNode* pChild) { m_pFirstChild = pChild; }
    void SetNextSibling(CTreeNode* pSibling) { m_pNextSibling = pSibling; }
    int GetLevel() const { return m_nLevel; }
    void SetLevel(int nLevel) { m_nLevel = nLevel; }
    // The last node of the child chain, null when there is none.
    CTreeNode* GetLastChild() const;

    // ---- Fields ----
    const CString& GetKey() const { return m_strKey; }
    void SetKey(const CString& key) { m_strKey = key; }
    int GetType() const { return m_nType; }
    void SetType(int nType) { m_nType = nType; }
    // The cached object, null until resolved; never resolves.
    CModelObject* GetCachedObject() const { return m_pObject; }
    // The line rectangle as last drawn.
    const CRect& GetLineRect() const { return m_rectLine; }
    BOOL IsGrey() const { return m_bGrey; }
    void SetGrey(BOOL bGrey) { m_bGrey = bGrey; }
    // Whether tree connector lines lead to and past this node.
    BOOL HasConnector() const { return m_bConnector; }
    void SetConnector(BOOL bConnector) { m_bConnector = bConnector; }

    // ---- The node's own operations ----
    virtual CModelObject* SetObject(CModelObject* pObject);
    virtual CString GetLabel() const;
    // The text that sorting and comparison use.
    CString GetText() const override;
    virtual void SetText(const CString& text);
    virtual BOOL IsAltDocumentNode() const { return FALSE; }
    virtual BOOL IsLibraryRoot() const { return FALSE; }
    virtual BOOL IsAltLibraryRoot() const { return FALSE; }
    virtual BOOL IsModelLibraryRoot() const { return FALSE; }
    virtual BOOL IsContainerNode() const { return FALSE; }
    virtual BOOL IsItemNode() const { return FALSE; }
    virtual BOOL IsModelDocumentNode() const { return FALSE; }
    virtual BOOL IsNamedListNode() const { return FALSE; }
    virtual BOOL IsDrawingNode() const { return FALSE; }
    // The design object; the base answers the cached one, subclasses resolve it by the key (a
    // failed look-up is thrown as a status exception and the node stays unresolved).
    virtual CModelObject* GetObject();
    // Puts the node's object on a data source; the base has nothing to give.
    virtual BOOL RenderData(COleDataSource* pSource);
    // The node class's registered transfer format; 0 for none.
    virtual WORD GetClipboardFormat() const { return 0; }
    virtual BOOL CanRename() const { return TRUE; }
    // Renames the design object, then the text and the key; a failed rename is thrown as a status
    // exception before either changes.
    virtual void Rename(const CString& newName);
    // Negative when this node comes before the other among siblings.
    virtual int Compare(CTreeNode* pOther, int nMode);

    // Whether this node's parent is a library root of either family.
    BOOL IsUnderLibraryRoot() const;
    // Forgets the cached object (the next GetObject resolves it again).
    void ForgetObject() { m_pObject = nullptr; }

    // ---- Drawing (tree_node_draw.cpp) ----
    // Draws the line at the origin x and the line's top y; the result is the bitmap number.
    int Draw(CDC* pDC, int x, int y) override;
    // The focus rectangle around the line rectangle.
    virtual void DrawFocus(CDC* pDC);
    void DrawMark(CDC* pDC, CPoint point) override;
    // The selection highlight: the text part of the line inverted (drawing it twice removes it).
    void DrawRange(CDC* pDC, CPoint point, int nStart, int nEnd) override;
    // The width of the line rectangle and the line height.
    virtual CSize GetSize(CDC* pDC);
    CSize GetExtent(CSize* pSize, CDC* pDC) override;
    // The bitmap of the node's type; 0 for none.
    virtual UINT GetBitmapId() const;
    void DrawRow(CDC* pDC, int x, int y, UINT nBitmap);

    // ---- Line document ----
    // Tree lines are selected whole.
    int GetClassCode() const override;
    int GetLength() const override { return m_strText.GetLength(); }

    // Text, key, then the type as a 16-bit word; links, object and flags are not archived.
    void Serialize(CArchive& ar) override;

    // ---- What the enumerators ask (design_tree.h) ----
    CModelObject* GetModelObject() const override;
    BOOL IsGroupNode() const override { return IsLibraryRoot(); }
    BOOL IsBound() const override { return IsContainerNode(); }
    BOOL IsCollected() const override { return IsItemNode(); }
    BOOL IsCategoryA() const override { return IsNamedListNode(); }
    BOOL IsCategoryB() const override { return IsDrawingNode(); }

protected:
    // The object's transfer form and one zero byte, in a block of its own cached under the
    // format of its kind; FALSE when nothing was cached. No identity, name or end marker: nothing
    // reads the block back.
    static BOOL RenderSingleObject(CModelObject* pObject, COleDataSource* pSource);
    // Renames the object in its document, then takes the name as the text and the key; a missing
    // object is an application error, a failed rename a status exception before either changes.
    void RenameObject(CModelObject* pObject, const CString& newName);
    // The class order of Compare when the two nodes are of different classes; 0 to go on.
    int CompareClass(CTreeNode* pOther) const;

    CString m_strText;
    CString m_strKey;
    int m_nType = 0;
    CModelObject* m_pObject = nullptr;
    CRect m_rectLine{0, 0, 0, 0};
    BOOL m_bGrey = FALSE;
    BOOL m_bConnector = TRUE;
};

// The container an item-container line stands for: an item container itself; for an instance
// item (kind 66) its master's container, or the instance document's own container. Null for
// other objects.
CModelObject* ContainerOfObject(CModelObject* pObject);
// The container that holds an item (a page of a stored item container); null for other objects.
CModelObject* ContainerOfItem(CModelObject* pItem);

// An item container (kind 9), or an instance item (kind 66) shown as its master's container. A
// line made for a container that is still in the design file holds its document instead and
// reads the container, by the key, when it is first asked for its object.
class CContainerNode : public CTreeNode {
    DECLARE_SERIAL(CContainerNode)
public:
    CContainerNode() = default;
    using CTreeNode::CTreeNode;

    BOOL IsContainerNode() const override { return TRUE; }
    // The document whose container of the key an unresolved line stands for.
    void SetSourceDocument(CModelDocument* pDocument) { m_pSourceDocument = pDocument; }
    // Whether the line was made for a container still in the file and not asked for it since.
    BOOL IsUnresolved() const { return m_pObject == nullptr && m_pSourceDocument != nullptr; }
    // The container; an unresolved line loads it (a failure is thrown as a status exception and
    // the line stays unresolved).
    CModelObject* GetObject() override;
    BOOL RenderData(COleDataSource* pSource) override;
    void Rename(const CString& newName) override;
    // Compares what the lines hold: an unresolved line is not loaded for it and sorts by its text.
    int Compare(CTreeNode* pOther, int nMode) override;
    UINT GetBitmapId() const override;
    // Collapsed types become expanded ones and back (5..8 <-> 9..12).
    static int ExpandedType(int nType);
    static int CollapsedType(int nType);

private:
    CModelDocument* m_pSourceDocument = nullptr; // not owned
};

// An item of a container (kind 10).
class CItemNode : public CTreeNode {
    DECLARE_SERIAL(CItemNode)
public:
    CItemNode() = default;
    using CTreeNode::CTreeNode;

    BOOL IsItemNode() const override { return TRUE; }
    BOOL RenderData(COleDataSource* pSource) override;
    // The item of the key in the parent line's container; loads it.
    CModelObject* GetObject() override;
    void Rename(const CString& newName) override;
    int Compare(CTreeNode* pOther, int nMode) override;
    UINT GetBitmapId() const override;
    // The parent line's object when it is an instance item (kind 66), else null.
    CModelObject* GetInstanceObject() const;
    // The container of the parent line; null when it has none.
    CModelObject* GetContainer() const;
};

// The base of the lines for an entry of one of the project's registries (a named list or string,
// a drawing): it keeps the project, resolves a loaded entry's object when made and renames only
// outside a library root. Never made by itself.
class CProjectEntryNode : public CTreeNode {
    DECLARE_DYNAMIC(CProjectEntryNode)
public:
    BOOL RenderData(COleDataSource* pSource) override;
    BOOL CanRename() const override { return !IsUnderLibraryRoot(); }
    CDesignDoc* GetProject() const { return m_pProject; }

protected:
    // The registry of the project's model document in which an entry of the key is looked for.
    using RegistryOf = CNameRegistry* (CModelDocument::*)() const;

    CProjectEntryNode() = default;
    // Resolves the object at once when it is not given and the registry holds it loaded.
    CProjectEntryNode(CDesignDoc* pProject, LPCSTR lpszText, LPCSTR lpszKey, int nType, CTreeNode* pParent,
                      int nLinkMode, CModelObject* pObject, BOOL bGrey, RegistryOf registry);
    // The cached object, else the project's object of the kind under the key, loaded.
    CModelObject* ResolveObject(int nKind);

    CDesignDoc* m_pProject = nullptr;
};

// A named list (type 17) or a named string (type 18).
class CNamedListNode : public CProjectEntryNode {
    DECLARE_SERIAL(CNamedListNode)
public:
    CNamedListNode() = default;
    // Resolves the object at once when it is not given and the database holds it loaded.
    CNamedListNode(CDesignDoc* pProject, LPCSTR lpszText, LPCSTR lpszKey, int nType, CTreeNode* pParent,
                   int nLinkMode, CModelObject* pObject, BOOL bGrey);

    BOOL IsNamedListNode() const override { return TRUE; }
    CModelObject* GetObject() override;
    void Rename(const CString& newName) override;
    UINT GetBitmapId() const override;
};

// A drawing of kind 33, 34, 35, 64, 75 or 76.
class CDrawingNode : public CProjectEntryNode {
    DECLARE_SERIAL(CDrawingNode)
public:
    CDrawingNode() = default;
    CDrawingNode(CDesignDoc* pProject, LPCSTR lpszText, LPCSTR lpszKey, int nType, CTreeNode* pParent,
                 int nLinkMode, CModelObject* pObject, BOOL bGrey);

    BOOL IsDrawingNode() const override { return TRUE; }
    CModelObject* GetObject() override;
    UINT GetBitmapId() const override;
    // The node type of a drawing kind; 0 for a kind that is no drawing.
    static int TypeOfKind(int nKind);
};

// A design held as CAltFormatDocument (kind 4), types 1 and 2.
class CAltDocumentNode : public CTreeNode {
    DECLARE_SERIAL(CAltDocumentNode)
public:
    CAltDocumentNode() = default;
    using CTreeNode::CTreeNode;

    BOOL IsAltDocumentNode() const override { return TRUE; }
    BOOL CanRename() const override { return FALSE; }
    UINT GetBitmapId() const override;
};

// A design held as CModelDocument (kind 5), types 3 and 4.
class CModelDocumentNode : public CTreeNode {
    DECLARE_SERIAL(CModelDocumentNode)
public:
    CModelDocumentNode() = default;
    using CTreeNode::CTreeNode;

    BOOL IsModelDocumentNode() const override { return TRUE; }
    BOOL CanRename() const override { return FALSE; }
    UINT GetBitmapId() const override;
};

// The base of the library roots; never made by itself.
class CLibraryRootNode : public CTreeNode {
    DECLARE_DYNAMIC(CLibraryRootNode)
public:
    BOOL IsLibraryRoot() const override { return TRUE; }
    BOOL CanRename() const override { return FALSE; }
    UINT GetBitmapId() const override;

protected:
    CLibraryRootNode() = default;
    using CTreeNode::CTreeNode;
};

// The root line of a library held as CAltFormatDocument, types 24 and 25.
class CAltLibraryRootNode : public CLibraryRootNode {
    DECLARE_SERIAL(CAltLibraryRootNode)
public:
    CAltLibraryRootNode() = default;
    using CLibraryRootNode::CLibraryRootNode;

    BOOL IsAltLibraryRoot() const override { return TRUE; }
    BOOL IsAltDocumentNode() const override { return TRUE; }
};

// The root line of a library held as CModelDocument, types 24 and 25.
class CModelLibraryRootNode : public CLibraryRootNode {
    DECLARE_SERIAL(CModelLibraryRootNode)
public:
    CModelLibraryRootNode() = default;
    using CLibraryRootNode::CLibraryRootNode;

    BOOL IsModelLibraryRoot() const override { return TRUE; }
    BOOL IsModelDocumentNode() const override { return TRUE; }
};

// Nodes sorted by their texts (multibyte comparison, case-sensitive); InsertRows puts them into
// the project's line array.
class CSortedNodeArray : public CSortedObArray {
    DECLARE_DYNAMIC(CSortedNodeArray)
public:
    int Compare(CObject* a, CObject* b) override;
    // Sorts, gives the first and last node, with bRelink chains them as siblings in sorted order,
    // and inserts them one after another from nFirstLine (no view update, not modified). The last
    // line index used; -1 and null ends for an empty array.
    int InsertRows(CDesignDoc* pProject, int nFirstLine, CTreeNode** ppFirst, CTreeNode** ppLast,
                   BOOL bRelink);
};

// One run of sibling lines of a project's tree, sorted in place by the nodes' Compare under a sort
// key: each line moves with its sub-tree, the sibling links follow, and lines that compare equal
// keep their order. A run whose blocks do not lie one after another is left as it is.
class CSortedObjectList : public CSortedObArray {
    DECLARE_DYNAMIC(CSortedObjectList)
public:
    CSortedObjectList(CDesignDoc* pProject, int nStart, int nSortKey);
    int Compare(CObject* a, CObject* b) override;
    // The run that begins at the start line; an application error when there is no such line.
    void SortSiblings();

private:
    CDesignDoc* m_pProject; // not owned
    int m_nStart;
    int m_nSortKey;
    // Each line's place in the run before the sort.
    std::unordered_map<const CObject*, int> m_runOrder;
};

// An object array with a 32-bit key per element (the tree's line indexes, which pass 65535 in
// large designs), kept in ascending key order when filled through Add.
class CIndexedObArray : public CSortedObArray {
    DECLARE_DYNAMIC(CIndexedObArray)
public:
    // Records the key and appends; the new index.
    int Append(CObject* pElement, uint32_t nKey);
    void InsertAt(int nIndex, CObject* pElement, uint32_t nKey);
    // The element at the index; the key only when asked for.
    CObject* GetAt(int nIndex, uint32_t* pKey = nullptr) const;
    uint32_t KeyOf(CObject* pElement) const;
    // Inserts at the sorted position; -1 when an element with an equal key is there (nothing
    // inserted).
    int Add(CObject* pElement, uint32_t nKey);
    // The index of the element with the key, or -1.
    int Find(uint32_t nKey) const;
    int Compare(CObject* a, CObject* b) override;

private:
    // The position of the key: found (TRUE, its index) or not (FALSE, where it would go).
    BOOL Search(uint32_t nKey, int& rIndex) const;

    std::unordered_map<const CObject*, uint32_t> m_keys;
};
