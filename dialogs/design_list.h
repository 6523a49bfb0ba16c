// CDesignList: the user properties (attributes) of one design object as a collection of text
// items, one per attribute, named by the attribute and holding its value, so that the item
// dialogs can edit them; an attribute shown on the sheet carries its label's settings as the
// item's sub-items. ApplyToObject writes the edited collection back: attributes whose item is
// gone are removed (with their labels), the others set or added, and each label made, updated
// or removed as its item's settings say. Items that editors add keep their own type.
//
// The shapes know the list as a CUserPropertyList, made by the front end's services.
#pragma once

#include "foundation/named_collection.h"
#include "graphics/shapes/shape_services.h"

class CModelObject;
class CPropertyItem;
class CPropItem;
class CShapeDocument;

class CDesignList : public CNamedCollection, public CUserPropertyList {
public:
    // Filled from the object when there is one.
    explicit CDesignList(CModelObject* pObject = nullptr);
    ~CDesignList() override;
    CDesignList(const CDesignList&) = delete;
    CDesignList& operator=(const CDesignList&) = delete;

    CModelObject* GetObject() const { return m_pObject; }
    // Points the list at another object without refilling it.
    void SetObject(CModelObject* pObject) { m_pObject = pObject; }

    // The items again from the object (none without one).
    void Fill();
    // Writes the items into the object; a failing call throws its status, and what was written
    // before stays. Nothing without an object. The document, when given, is told of each label
    // change and removes a label itself.
    void ApplyToObject(CShapeDocument* pNotify);

    // The object's label of the item's property (an instance's are its master's); null for none.
    static CPropertyItem* FindPropertyLabel(const CPropItem& item, CModelObject* pObject);

    // --- CUserPropertyList ---
    void Reload(CModelObject* pObject) override;
    // Into the object, or its mirror in the context; the status of the first failing call.
    CStatus ApplyToObject(CModelObject* pObject, CHierarchyContext* pContext) override;
    void Serialize(CArchive& ar) override;

private:
    CModelObject* m_pObject;
};
