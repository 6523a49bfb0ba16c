// The bridge between the objects of the design database and the property items: a design
// property item lists one object's properties as items (each with the settings of its label on
// the sheet), the item page dialog edits them, and the link writes each member back, with its
// label, when the dialog commits.
//
// CDesignPropItem     owning link over an object's properties (the shapes' property editor)
// CDesignRefPropItem  reference link over an item collection that belongs to an object
// CPropLabelItem      a text item that edits one property label
#pragma once

#include "graphics/shapes/shape_services.h"
#include "params/items/item_link.h"
#include "params/items/text_prop_item.h"

#include <string>
#include <string_view>
#include <vector>

class CModelDocument;
class CModelObject;
class CPropertyItem;

class CDesignPropItem : public CItemOwnerLink, public CDesignPropEditor {
public:
    // Without a context, a sheet document's own instance context is taken. nFlags allows the
    // deletion of properties in the dialog.
    CDesignPropItem(CModelObject* pObject, CShapeDocument* pDoc, CModelDocument* pModelDoc,
                    CHierarchyContext* pContext, int nFlags);
    ~CDesignPropItem() override;

    // Whether the object lists any built-in property.
    BOOL IsValid() override;
    // The item page dialog over the object's properties: 1 after OK (the changes written back), 0
    // after Cancel or with nothing to edit.
    int Edit() override;

    void GetItemName(CString& rName) override;
    void FillItem() override;
    void ApplyMember(CPropItem* pMember) override;
    void RemoveMember(LPCSTR lpszName) override;

    CModelObject* GetObject() const { return m_pObject; }
    CHierarchyContext* GetContext() const { return m_pContext; }

private:
    // The object whose properties are listed (its mirror in the context, a point list's owner).
    CModelObject* ListedObject(BOOL& rbDirect) const;
    // The object an edit is written to; null: nothing is written.
    CModelObject* TargetObject() const;
    BOOL IsUnchanged(const CString& name, const CString& value) const;
    void AddPropertyItem(CModelObject* pListed, const CString& name, const CString& value, int nType,
                         BOOL bWritable, BOOL bRemovable, BOOL bDirect,
                         const std::vector<CPropertyItem*>& labels);

    CModelObject* m_pObject;
    CShapeDocument* m_pDoc;
    CModelDocument* m_pModelDoc;
    CHierarchyContext* m_pContext;
    int m_nFlags;
    // Each property as its item was filled: its value text (a built-in value left so is not
    // written back: some objects list a property they take no write of, a state flag of a kind
    // without one) and whether the item was given its label's settings. Made afresh by each fill,
    // one entry a name (the enumerators give each name once). A selection of many objects fills
    // one link each, so the entries are packed into one text, one after another: the item's name
    // and its value text, each ended by a zero byte (both are C strings), then '1' or '0' for the
    // label settings.
    struct CFilledProperty {
        std::string_view text;
        bool bLabel = false;
    };
    BOOL FindFilled(const CString& name, CFilledProperty& rFilled) const;
    std::string m_filled;
};

class CDesignRefPropItem : public CItemRefLink {
public:
    CDesignRefPropItem(CModelObject* pObject, CModelDocument* pModelDoc, CRegistryItem* pItem, DWORD dwTag,
                       BOOL bLocked);
    // 1 after OK (committed into the item), 0 after Cancel.
    int Edit();

private:
    CModelObject* m_pObject;
    CModelDocument* m_pModelDoc;
    BOOL m_bLocked;
};

class CPropLabelItem : public CTextPropItem {
    DECLARE_DYNAMIC(CPropLabelItem)
public:
    // Named by the label's property, holding the owner's value of it and the label's settings;
    // read-only when the owner's built-in property has no setter.
    CPropLabelItem(CPropertyItem* pLabel, CModelObject* pOwner, COLORREF color, const LOGFONT* pOptionFont);
    // Writes the settings back to the label (not while the document shows an instance) and the
    // text to the owner's property; in an instance, redraws the label's shape.
    void Apply(CShapeDocument* pDoc);

    CPropertyItem* GetLabel() const { return m_pLabel; }
    CModelObject* GetOwner() const { return m_pOwner; }

private:
    CPropertyItem* m_pLabel;
    CModelObject* m_pOwner;
};

// The colour a property's item is drawn in, by the object's kind and the property's name.
COLORREF DefaultPropertyColor(const CString& name, CModelObject* pObject);
