/*
 * Grows and renumbers the tree that unfolds a hierarchical design, where an instance stands for a
 * placed element (its master) or for the top definition. Build mirrors the master's pins, then,
 * for an expandable definition, its ports, nets and page elements, and last creates children that
 * build themselves the same way. Fresh items are created with number 0; MergeFrom, called on the
 * old tree, hands its numbers and user data to the new one, and NumberSubtree numbers what has no
 * predecessor. Lookups and sheet contexts read these containers, which do not exist until a build
 * reaches them.
 */
#include "connect/instance_item.h"

#include "connect/definition_access.h"
#include "connect/definition_container.h"
#include "connect/name_value_item.h"
#include "connect/word_index.h"
#include "dbcore/document/model_document.h"
#include "dbcore/named_lists/named_list.h"
#include "dbcore/named_lists/string_list_item.h"
#include "dbcore/objects/kind_table.h"
#include "elements/blocks/kind65_element.h"
#include "elements/instances/instance_element.h"
#include "elements/instances/instance_pin.h"
#include "elements/pages/drawing_page.h"
#include "elements/wires/polyline_element.h"

#include <unordered_set>

namespace {

// What the path of an instance without a master (the top instance) reads.
const CString& NoMasterPath() {
    // A function static, so its address stays valid: the constructor points m_pSuffix at it and
    // GetMasterPath returns it by reference.
    static const CString s_empty;
    return s_empty;
}

CString UpperCopy(const CString& text) {
    CString upper = text;
    upper.MakeUpper();
    return upper;
}

} // namespace

namespace wd_instance_tables {
const CPropertyDesc* Instance();
const CPropertyDesc* Mirror();
const CPropertyDesc* NamedMirror();
} // namespace wd_instance_tables

namespace {

// Here, beside the constructors every user of the hierarchy links.
const CKindTableRegistrar s_instanceKind(WD_KIND_INSTANCE, 0, wd_instance_tables::Instance());
const CKindTableRegistrar s_mirrorKind(WD_KIND_MIRROR_CHILD, 0, wd_instance_tables::Mirror());
const CKindTableRegistrar s_namedMirrorKind(WD_KIND_NAMED_MIRROR_CHILD, 0, wd_instance_tables::NamedMirror());

} // namespace

// --- Child map ---

void CInstanceItem::CChildMap::Put(int32_t nId, std::unique_ptr<CInstanceItem> pChild) {
    // The slot number is the list size before insertion, so a new id maps to the entry pushed
    // next. A repeated id keeps its slot and its place in the iteration order, and the assignment
    // deletes the child held there before; pointers to that child die with it.
    auto [it, bNew] = byId.try_emplace(nId, items.size());
    if (bNew)
        items.push_back(std::move(pChild));
    else
        items[it->second] = std::move(pChild);
}

CInstanceItem* CInstanceItem::CChildMap::Find(int32_t nId) const {
    auto it = byId.find(nId);
    return it != byId.end() ? items[it->second].get() : nullptr;
}

// --- Construction ---

CInstanceItem::CInstanceItem(CModelObject* pParent, CElementItem* pMaster, int32_t nNumber)
    : CChildItem(pParent, nNumber, WD_KIND_INSTANCE), m_pMaster(pMaster),
      m_nMasterId(pMaster != nullptr ? pMaster->GetElementId() : 0), m_pSuffix(&NoMasterPath()) {
    // m_pSuffix already points at the static empty string, so it can be dereferenced even when
    // there is no document or interning fails. Such a failure stays in this local status, since a
    // constructor has no way to report it.
    CStatus status;
    if (CModelDocument* pDocument = GetDocument(status))
        if (const CString* pEmpty = pDocument->InternName("", status))
            m_pSuffix = pEmpty;
}

CInstanceItem::CInstanceItem(CModelObject* pParent) : CInstanceItem(pParent, nullptr, 0) {}

// Children are destroyed first, while this instance's own mirrors still exist. Left to the
// implicit member destruction, the order would follow the declarations in the class instead.
CInstanceItem::~CInstanceItem() {
    m_children.reset();
    m_elementMirrors.reset();
    m_pinMirrors.reset();
    m_netMirrors.reset();
}

int CInstanceItem::GetKind(CStatus& status) const {
    status = 0;
    return WD_KIND_INSTANCE;
}

// Keeps the cached id in step with the master, because MergeFrom matches children by m_nMasterId.
// Mirrors and children from an earlier build are not touched.
void CInstanceItem::SetMaster(CStatus& result, CElementItem* pMaster) {
    result = 0;
    m_pMaster = pMaster;
    m_nMasterId = pMaster != nullptr ? pMaster->GetElementId() : 0;
}

void CInstanceItem::AddElementMirror(CModelObject* pElement, int32_t nElementId,
                                     std::unique_ptr<CMirroredChild> pMirror) {
    // The mirror list must exist before this call; BuildMirrors emplaces it first. The status of
    // SetMirrored is dropped.
    CStatus status;
    pMirror->SetMirrored(status, pElement);
    m_elementMirrors->push_back(std::move(pMirror));
    m_elementIds.push_back(nElementId);
}

void CInstanceItem::SetNameOverride(CStatus& result, const CString& name) {
    // An empty name removes the override, and GetName falls back to the master's text.
    m_nameOverride = name;
    NotifyChanged(result);
}

CModelObject* CInstanceItem::GetDefinition(CStatus& status) const {
    status = 0;
    CModelObject* pParent = GetParent();
    // A parent of the alternate document kind marks the top instance, whose definition comes from
    // the hierarchy root and not from a master. Any other instance asks its master, and without
    // one the answer is null with status 0.
    if (pParent != nullptr && pParent->Kind() == WD_KIND_ALT_DOCUMENT) {
        CHierarchyRoot* pRoot = GetHierarchyRoot(status);
        return pRoot != nullptr ? pRoot->GetTopDefinition(status) : nullptr;
    }
    return m_pMaster != nullptr ? m_pMaster->ResolveDefinition(status) : nullptr;
}

// --- Names and paths ---

CString CInstanceItem::GetName(CStatus& status) const {
    status = 0;
    if (!m_nameOverride.IsEmpty())
        return m_nameOverride;
    if (m_pMaster != nullptr)
        return m_pMaster->GetText();
    // The top instance goes by its definition's name.
    CModelObject* pDefinition = GetDefinition(status);
    // Clears a failure left by the definition lookup, so a missing definition yields an empty name
    // with status 0.
    status = 0;
    return pDefinition != nullptr ? pDefinition->GetName(status) : CString();
}

// Despite the name this is the full master path. It is returned by value, so unlike the reference
// from GetPathText it survives later calls.
CString CInstanceItem::GetName(CStatus& status, char cSeparator) const {
    return GetMasterPath(status, cSeparator);
}

// The reference leads to the static buffer of GetMasterPath, which the next path request on any
// instance may overwrite; copy the text to keep it.
const CString& CInstanceItem::GetPathText(CStatus& status, char cSeparator) const {
    return GetMasterPath(status, cSeparator);
}

CString CInstanceItem::GetSuffix(CStatus& status) const {
    status = 0;
    if (!m_pSuffix->IsEmpty())
        return *m_pSuffix;
    // With no suffix set, an instance of a kind 13 master shows the name of the master's current
    // entry. Setting an empty suffix therefore returns to that entry name.
    if (m_pMaster != nullptr && m_pMaster->Kind() == 13)
        return static_cast<CKind13Element*>(m_pMaster)->GetEntryName(status);
    return *m_pSuffix;
}

const CString& CInstanceItem::GetQualifiedName(CStatus& status) const {
    // One buffer serves all instances, so two results cannot be held by reference at once. For
    // example, name "U1" with suffix "A" gives "U1A", and the next call replaces it.
    static CString s_name;
    s_name = GetName(status);
    s_name += GetSuffix(status);
    return s_name;
}

void CInstanceItem::SetSuffix(CStatus& result, const CString& name) {
    // The kind test also guards the static_cast below, which does no check of its own.
    if (m_pMaster == nullptr || m_pMaster->Kind() != 13) {
        result = WD_E_NO_LIST_FOR_SUFFIX;
        return;
    }
    auto* pMaster = static_cast<CKind13Element*>(m_pMaster);
    CStatus status;
    // A non-empty name has to pass the list checks before anything is changed, so a refused name
    // leaves suffix and pin properties as they were. An empty name skips the checks and the pin
    // updates and goes straight to the interning.
    if (!name.IsEmpty()) {
        CNamedList* pList = pMaster->GetList();
        CListEntry* pChosen = pList != nullptr ? pList->FindByName(name, status) : nullptr;
        CListEntry* pCurrent = pMaster->GetEntry();
        CStringListItem* pTarget = pCurrent != nullptr ? pCurrent->GetTarget(status) : nullptr;
        CModelObject* pDrawing = pMaster->GetDefinition();
        const CString drawingName = pDrawing != nullptr ? pDrawing->GetName(status) : CString();
        if (pChosen == nullptr || pTarget == nullptr ||
            pTarget->FindDrawing(drawingName, status) == nullptr) {
            result = WD_E_ENTRY_NOT_IN_LIST;
            return;
        }
        CString numberName;
        numberName.LoadString(3496);
        for (int i = 0; i < GetPinMirrorCount(); ++i) {
            CMirrorChild* pMirror = GetPinMirror(i);
            // The pin mirror list also holds the port mirrors that BuildMirrors appends; a mirror
            // whose owner is not a CPin is passed over.
            auto* pPin = dynamic_cast<CPin*>(pMirror->GetOwnerUnlessKind79(status));
            if (pPin == nullptr)
                continue;
            // The pin's index picks its value in the chosen entry: a pin with index 2 receives
            // GetValueAt(2). An existing property is overwritten and not added a second time.
            const CString value = pChosen->GetValueAt(pPin->GetIndex(status), status);
            if (pMirror->FindUserProperty(numberName, status) != nullptr)
                pMirror->SetUserPropertyValue(status, numberName, value);
            else
                pMirror->AddUserProperty(numberName, value, status);
        }
    }
    // m_pSuffix points at the document's interned string and owns nothing. If there is no document
    // or interning fails, the previous suffix stays in force.
    CModelDocument* pDocument = GetDocument(status);
    if (pDocument != nullptr)
        if (const CString* pAtom = pDocument->InternName(name, status))
            m_pSuffix = pAtom;
    NotifyChanged(result);
    result = 0;
}

namespace {

// An element's name for a path: its name, else its id.
CString MasterPathPart(CElementItem* pMaster) {
    CStatus status;
    CString name = pMaster->GetName(status);
    // The id stands in for an empty name so that the path has no empty part: an unnamed element
    // with id 42 contributes "42".
    if (name.IsEmpty())
        name.Format("%d", static_cast<int>(pMaster->GetElementId()));
    return name;
}

} // namespace

const CString& CInstanceItem::GetMasterPath(CStatus& status, char cSeparator) const {
    static CString s_path;
    status = 0;
    if (m_pMaster == nullptr)
        return NoMasterPath();
    CString path = MasterPathPart(m_pMaster);
    // Walks up and puts each ancestor's part in front. With masters A over B over C and separator
    // '/', the path grows from "C" to "B/C" to "A/B/C". The top instance has no master and adds
    // nothing, and the walk ends at the first parent that is not an instance.
    for (auto* p = dynamic_cast<const CInstanceItem*>(GetParent()); p != nullptr;
         p = dynamic_cast<const CInstanceItem*>(p->GetParent())) {
        if (p->m_pMaster != nullptr)
            path = MasterPathPart(p->m_pMaster) + cSeparator + path;
    }
    s_path = path;
    return s_path;
}

CString CInstanceItem::GetInstancePath(CStatus& status, char cSeparator) const {
    status = 0;
    if (m_pMaster == nullptr)
        return CString();
    // Unlike GetMasterPath this joins the masters' texts, with no id in place of an empty one, so
    // an empty text between A and C gives "A//C". The result is a value of its own and may be
    // kept.
    CString path = m_pMaster->GetText();
    for (auto* p = dynamic_cast<const CInstanceItem*>(GetParent()); p != nullptr;
         p = dynamic_cast<const CInstanceItem*>(p->GetParent())) {
        if (p->m_pMaster != nullptr)
            path = p->m_pMaster->GetText() + cSeparator + path;
    }
    return path;
}

// --- Queries ---

BOOL CInstanceItem::IsUnresolved(CStatus& status) const {
    status = 0;
    if (m_pMaster != nullptr) {
        // A nonzero state counts as unresolved without looking at the definition. This is the same
        // test by which BuildChildren leaves an instance as a leaf.
        if (m_pMaster->CheckState(status) != 0)
            return (status = 0, TRUE);
        CModelObject* pDefinition = m_pMaster->ResolveDefinition(status);
        status = 0;
        return wd_definition::IsExpandable(pDefinition) ? FALSE : TRUE;
    }
    // Without a master a definition merely has to exist; whether it is expandable is not asked.
    CModelObject* pDefinition = GetDefinition(status);
    status = 0;
    return pDefinition == nullptr ? TRUE : FALSE;
}

BOOL CInstanceItem::IsRecursive(CStatus& status) const {
    CModelObject* pDefinition = GetDefinition(status);
    status = 0;
    // Compares definitions by identity with every instance above, the top one included. Ancestors
    // get a status of their own, so a failed lookup there does not reach the caller.
    for (auto* p = dynamic_cast<const CInstanceItem*>(GetParent()); p != nullptr;
         p = dynamic_cast<const CInstanceItem*>(p->GetParent())) {
        CStatus ancestorStatus;
        if (p->GetDefinition(ancestorStatus) == pDefinition)
            return TRUE;
    }
    return FALSE;
}

CModelObject* CInstanceItem::GetPlacementContainer(CStatus& status) const {
    status = 0;
    if (m_pMaster == nullptr)
        return nullptr;
    // This is where the block is placed, not what it contains; GetDefinition answers the latter.
    return wd_definition::ContainerOfPage(m_pMaster->GetPage());
}

CModelObject* CInstanceItem::GetOwnerObject(CStatus& status) {
    status = 0;
    return m_pMaster != nullptr ? m_pMaster->GetPage() : nullptr;
}

CModelObject* CInstanceItem::GetInstanceTarget(CStatus& status) {
    return GetDefinition(status);
}

// --- Lookups ---

namespace {

// Used when the container exists but holds no match. Callers can tell this null from the one of
// Absent by its status alone.
template <class T>
T* NotFound(CStatus& status) {
    status = WD_E_NOT_FOUND;
    return nullptr;
}

// Used when the container was not built, as with the children of an instance that could not be
// expanded; that counts as no error.
template <class T>
T* Absent(CStatus& status) {
    status = 0;
    return nullptr;
}

} // namespace

// The key is the element id of the child's master, under which BuildChildren stored it, not the
// child's own item number.
CInstanceItem* CInstanceItem::FindChildByNumber(int32_t nElementId, CStatus& status) const {
    if (!m_children)
        return Absent<CInstanceItem>(status);
    if (CInstanceItem* pChild = m_children->Find(nElementId))
        return (status = 0, pChild);
    return NotFound<CInstanceItem>(status);
}

CInstanceItem* CInstanceItem::FindInMapByMaster(const CModelObject* pElement, CStatus& status) const {
    if (!m_children)
        return Absent<CInstanceItem>(status);
    for (const auto& pChild : m_children->items)
        if (pChild->m_pMaster == pElement)
            return (status = 0, pChild.get());
    return NotFound<CInstanceItem>(status);
}

CInstanceItem* CInstanceItem::FindChildByMasterName(const CString& name, CStatus& status) const {
    if (!m_children)
        return Absent<CInstanceItem>(status);
    for (const auto& pChild : m_children->items) {
        CStatus nameStatus;
        // The master's name is compared with case here, while FindChildByName compares the
        // master's text and ignores case.
        if (pChild->m_pMaster != nullptr && pChild->m_pMaster->GetName(nameStatus).Compare(name) == 0)
            return (status = 0, pChild.get());
    }
    return NotFound<CInstanceItem>(status);
}

CInstanceItem* CInstanceItem::FindChildByName(const CString& name, BOOL bUseOverride, CStatus& status) const {
    if (!m_children)
        return Absent<CInstanceItem>(status);
    for (const auto& pChild : m_children->items) {
        CString childName;
        // An override hides the master's text. A child with text "U1" and override "X" is found as
        // "X" when bUseOverride is set and as "U1" when it is not.
        if (bUseOverride && !pChild->m_nameOverride.IsEmpty())
            childName = pChild->m_nameOverride;
        else if (pChild->m_pMaster != nullptr)
            childName = pChild->m_pMaster->GetText();
        if (childName.CompareNoCase(name) == 0)
            return (status = 0, pChild.get());
    }
    return NotFound<CInstanceItem>(status);
}

CMirrorChild* CInstanceItem::FindMirrorByName(const CString& name, CStatus& status) const {
    if (!m_pinMirrors)
        return Absent<CMirrorChild>(status);
    // Pin mirrors precede port mirrors in this list, so of two equal names the pin's mirror is
    // found.
    for (const auto& pMirror : *m_pinMirrors)
        if (pMirror->GetMasterName().CompareNoCase(name) == 0)
            return (status = 0, pMirror.get());
    return NotFound<CMirrorChild>(status);
}

CMirrorChild* CInstanceItem::FindMirrorOf(const CModelObject* pObject, CStatus& status) const {
    if (!m_pinMirrors)
        return Absent<CMirrorChild>(status);
    for (const auto& pMirror : *m_pinMirrors) {
        CStatus connectionStatus;
        // Matches what the mirror is connected to; FindOwnedByMaster below matches the pin or port
        // it belongs to.
        if (pMirror->GetConnection(connectionStatus) == pObject)
            return (status = 0, pMirror.get());
    }
    return NotFound<CMirrorChild>(status);
}

CMirrorChild* CInstanceItem::FindOwnedByMaster(const CModelObject* pObject, CStatus& status) const {
    if (!m_pinMirrors)
        return Absent<CMirrorChild>(status);
    for (const auto& pMirror : *m_pinMirrors) {
        CStatus ownerStatus;
        if (pMirror->GetOwnerUnlessKind79(ownerStatus) == pObject)
            return (status = 0, pMirror.get());
    }
    return NotFound<CMirrorChild>(status);
}

// A range pin's mirrors are those of its members: the n-th of them is the n-th member's.
CMirrorChild* CInstanceItem::FindNthMirrorOf(const CModelObject* pObject, int n, CStatus& status) const {
    // The statuses differ from the other lookups: no mirrors at all gives WD_E_NOT_FOUND, while
    // too few matches for n gives null with status 0.
    if (!m_pinMirrors || m_pinMirrors->empty())
        return NotFound<CMirrorChild>(status);
    for (const auto& pMirror : *m_pinMirrors) {
        CStatus ownerStatus;
        CModelObject* pOwner = pMirror->GetOwnerUnlessKind79(ownerStatus);
        auto* pMember = dynamic_cast<CRangeMemberPin*>(pOwner);
        const bool bOfObject = pOwner == pObject || (pMember != nullptr && pMember->GetParent() == pObject);
        // n counts from 0 and drops on matches alone, because && skips the decrement for other
        // mirrors. For n = 1 the first member's mirror lowers n to 0 and the second member's is
        // returned.
        if (bOfObject && n-- == 0)
            return (status = 0, pMirror.get());
    }
    return Absent<CMirrorChild>(status);
}

CMirroredValue* CInstanceItem::FindNetMirrorByName(const CString& name, CStatus& status) const {
    if (!m_netMirrors)
        return Absent<CMirroredValue>(status);
    // Several nets may carry one name; the first in the order of the definition's nets is
    // returned.
    for (const auto& pMirror : *m_netMirrors)
        if (wd_definition::NetName(pMirror->GetMirrored()).CompareNoCase(name) == 0)
            return (status = 0, pMirror.get());
    return NotFound<CMirroredValue>(status);
}

CMirroredValue* CInstanceItem::FindInArrayByMaster(const CModelObject* pNet, CStatus& status) const {
    if (!m_netMirrors)
        return Absent<CMirroredValue>(status);
    for (const auto& pMirror : *m_netMirrors)
        if (pMirror->GetMirrored() == pNet)
            return (status = 0, pMirror.get());
    return NotFound<CMirroredValue>(status);
}

CMirroredChild* CInstanceItem::FindInListByMaster(const CModelObject* pElement, CStatus& status) const {
    if (!m_elementMirrors)
        return Absent<CMirroredChild>(status);
    for (const auto& pMirror : *m_elementMirrors)
        if (pMirror->GetMirrored() == pElement)
            return (status = 0, pMirror.get());
    return NotFound<CMirroredChild>(status);
}

// --- As a sheet's context ---

const CInstanceItem& CInstanceContext::Instance() const {
    // The cast is unchecked and holds as long as the object really is a CInstanceItem. The const
    // reference matters too: the overrides below are not const, so calls through it reach the
    // instance's own const lookups and do not recurse.
    return static_cast<const CInstanceItem&>(*this);
}

CModelObject* CInstanceContext::FindInMapByMaster(CModelObject* pMaster, CStatus& status) {
    return Instance().FindInMapByMaster(pMaster, status);
}

CModelObject* CInstanceContext::FindInListByMaster(CModelObject* pMaster, CStatus& status) {
    return Instance().FindInListByMaster(pMaster, status);
}

CModelObject* CInstanceContext::FindPointListMirror(CModelObject* pMaster, CStatus& status) {
    // Goes from the wire to its page, the page's container, the net that the container's index
    // lists for the wire, and that net's mirror here. Anything but a wire, or a page without a
    // container, gives null with status 0.
    auto* pWire = dynamic_cast<CPolylineElement*>(pMaster);
    CDefinitionContainer* pContainer =
        pWire != nullptr ? CDefinitionContainer::OfPage(pWire->GetPage()) : nullptr;
    if (pContainer == nullptr)
        return Absent<CModelObject>(status);
    CNameValueItem* pNet = pContainer->GetWordIndex().FindNetOfElement(pWire, status);
    // When the index knows no net, the status left by FindNetOfElement is the answer's status.
    return pNet != nullptr ? Instance().FindInArrayByMaster(pNet, status) : nullptr;
}

// A pin of an element of the sheet is mirrored by the element's instance below this one; any
// other pin by this instance.
CModelObject* CInstanceContext::FindOwnedByMaster(CModelObject* pMaster, CStatus& status) {
    auto* pPin = dynamic_cast<CPin*>(pMaster);
    CStatus ownerStatus;
    // If the pin's element has no child here, the search falls back to this instance. That miss
    // stays in ownerStatus, so the caller sees just the result of the final lookup.
    const CInstanceItem* pOwner = pPin != nullptr && pPin->GetOwner() != nullptr
                                      ? Instance().FindInMapByMaster(pPin->GetOwner(), ownerStatus)
                                      : nullptr;
    return (pOwner != nullptr ? *pOwner : Instance()).FindOwnedByMaster(pMaster, status);
}

// --- Building ---

void CInstanceItem::Build(CStatus& result) {
    CModelObject* pDefinition = GetDefinition(result);
    // A definition that cannot be resolved is no build failure: it counts as not expandable, and
    // the instance keeps the mirrors of its pins.
    result = 0;
    const bool bExpandable = wd_definition::IsExpandable(pDefinition);
    m_definitionName = DefinitionNameForStream(pDefinition);
    if (bExpandable) {
        // The index has to be ready before the definition's contents are mirrored; if it fails, no
        // container of this instance is touched.
        wd_definition::BuildIndex(pDefinition, result);
        if (result.IsFailure())
            return;
    }
    m_pinMirrors.emplace();
    // The top instance has no master and so no pins; its list is filled with ports by
    // BuildMirrors.
    if (m_pMaster != nullptr) {
        CChildIter pins(m_pMaster, FALSE);
        CStatus status;
        while (CPin* pPin = pins.NextPin(status)) {
            if (pPin->Kind() == WD_KIND_RANGE_PIN) {
                auto* pRange = static_cast<CRangePin*>(pPin);
                // A range pin gets no mirror itself but one per member, in member order, on which
                // FindNthMirrorOf relies. A range of four members yields four consecutive mirrors,
                // each under its member's name.
                for (int i = 0; i < pRange->GetMemberCount(); ++i) {
                    CRangeMemberPin* pMember = pRange->GetMember(i, status);
                    m_pinMirrors->push_back(
                        std::make_unique<CNamedMirrorChild>(pMember->GetMemberName(), this, pMember, 0));
                }
            } else {
                m_pinMirrors->push_back(std::make_unique<CMirrorChild>(this, pPin, 0));
            }
        }
    }
    // Returning here leaves nets, elements and children without containers. MergeMirrors reads a
    // missing m_children as the sign that there are only pins to carry over.
    if (!bExpandable)
        return;
    result = BuildMirrors(pDefinition);
    if (result.IsFailure())
        return;
    result = BuildChildren(pDefinition);
}

CStatus CInstanceItem::BuildMirrors(CModelObject* pDefinition) {
    // A port that a pin stands for gets no mirror of its own.
    std::unordered_set<const CModelObject*> covered;
    // Relies on Build having filled the list with the pins' mirrors; their connections are the
    // ports already represented.
    for (const auto& pMirror : *m_pinMirrors) {
        CStatus status;
        covered.insert(pMirror->GetConnection(status));
    }
    for (CModelObject* pPort : wd_definition::Ports(pDefinition))
        if (covered.count(pPort) == 0)
            m_pinMirrors->push_back(std::make_unique<CMirrorChild>(this, pPort, 0));

    m_netMirrors.emplace();
    for (CModelObject* pNet : wd_definition::Nets(pDefinition))
        m_netMirrors->push_back(std::make_unique<CMirroredValue>(this, pNet, 0));

    m_elementMirrors.emplace();
    const int nPages = wd_definition::GetPageCount(pDefinition);
    for (int i = 0; i < nPages; ++i) {
        CStatus status;
        CDrawingPage* pPage = wd_definition::LoadPage(pDefinition, i, status);
        // A page that does not load is skipped without an error, so its elements get no mirrors.
        if (pPage == nullptr)
            continue;
        const CShortPtrArray& list = pPage->GetList(CDrawingPage::kKind65List);
        for (int j = 0; j < list.GetSize(); ++j) {
            auto* pElement = static_cast<CTableElement*>(list.GetAt(j));
            AddElementMirror(pElement, pElement->GetElementId(), std::make_unique<CMirroredChild>(this));
        }
    }
    return CStatus();
}

CStatus CInstanceItem::BuildChildren(CModelObject* pDefinition) {
    // Emplaced before the early returns below, so a leaf has an empty child map instead of none,
    // and lookups in it answer WD_E_NOT_FOUND.
    m_children.emplace();
    CStatus status;
    if (m_pMaster != nullptr && m_pMaster->CheckState(status) != 0)
        return CStatus(); // a leaf: the element stands alone
    // Stops the endless descent of a definition that contains itself, directly or through others.
    // If A places B and B places A, the inner A finds its own definition two levels up and fails.
    for (auto* p = dynamic_cast<CInstanceItem*>(GetParent()); p != nullptr;
         p = dynamic_cast<CInstanceItem*>(p->GetParent()))
        if (p->GetDefinition(status) == pDefinition)
            return CStatus(WD_E_RECURSIVE_DEFINITION);
    const int nPages = wd_definition::GetPageCount(pDefinition);
    for (int i = 0; i < nPages; ++i) {
        CDrawingPage* pPage = wd_definition::LoadPage(pDefinition, i, status);
        if (pPage == nullptr)
            continue;
        const CShortPtrArray& list = pPage->GetList(CDrawingPage::kInstances);
        for (int j = 0; j < list.GetSize(); ++j) {
            auto* pElement = static_cast<CElementItem*>(list.GetAt(j));
            auto pChild = std::make_unique<CInstanceItem>(this, pElement, 0);
            // The map takes ownership in Put, so the plain pointer is taken beforehand to build
            // the child once it is in the tree.
            CInstanceItem* pBuilt = pChild.get();
            m_children->Put(pElement->GetElementId(), std::move(pChild));
            CStatus childStatus;
            pBuilt->Build(childStatus);
            // The first failure ends the build at every level up to the caller. The children
            // entered so far, the failed one included, stay in the map.
            if (childStatus.IsFailure())
                return childStatus;
        }
    }
    return CStatus();
}

namespace {

// The first of a sequence of mirrors under each key: what the linear look-ups of the old tree
// would find, found once per key.
template <class Mirror, class KeyOf>
std::unordered_map<std::string, Mirror*> FirstByKey(int nCount, Mirror* (*pfnAt)(const CInstanceItem*, int),
                                                    const CInstanceItem* pInstance, KeyOf keyOf) {
    std::unordered_map<std::string, Mirror*> index;
    for (int i = 0; i < nCount; ++i) {
        Mirror* pMirror = pfnAt(pInstance, i);
        index.try_emplace(std::string(keyOf(pMirror).GetString()), pMirror);
    }
    return index;
}

template <class Mirror>
void CarryOver(Mirror* pNew, CChildItem* pOld, CHierarchyRoot* pRoot) {
    CStatus status;
    // A mirror with a predecessor keeps its item number and user properties across the rebuild;
    // one without draws a fresh number from the root. Either way the number is set before the item
    // is registered.
    if (pOld != nullptr) {
        pNew->SetNumber(status, pOld->GetNumber());
        pNew->CopyUserProperties(status, pOld);
    } else {
        pNew->SetNumber(status, pRoot->TakeItemNumber());
    }
    pRoot->RegisterItem(pNew);
}

CMirrorChild* PinMirrorAt(const CInstanceItem* p, int i) {
    return p->GetPinMirror(i);
}
CMirroredValue* NetMirrorAt(const CInstanceItem* p, int i) {
    return p->GetNetMirror(i);
}

} // namespace

// Runs on the old instance and writes into pNew, whose mirrors still need numbers. Old mirrors
// without a counterpart are simply not carried over.
CStatus CInstanceItem::MergeMirrors(CInstanceItem* pNew, CHierarchyRoot* pRoot) {
    // Pins and ports by name, nets by their net's name (both ignoring case), elements by the
    // element they mirror.
    auto pinName = [](CMirrorChild* p) { return UpperCopy(p->GetMasterName()); };
    const auto oldPins = FirstByKey(GetPinMirrorCount(), PinMirrorAt, this, pinName);
    for (int i = 0; i < pNew->GetPinMirrorCount(); ++i) {
        CMirrorChild* pMirror = pNew->GetPinMirror(i);
        auto it = oldPins.find(std::string(pinName(pMirror).GetString()));
        CarryOver(pMirror, it != oldPins.end() ? it->second : nullptr, pRoot);
    }
    if (!pNew->m_children)
        return CStatus();
    auto netName = [](CMirroredValue* p) { return UpperCopy(wd_definition::NetName(p->GetMirrored())); };
    const auto oldNets = FirstByKey(GetNetMirrorCount(), NetMirrorAt, this, netName);
    for (int i = 0; i < pNew->GetNetMirrorCount(); ++i) {
        CMirroredValue* pMirror = pNew->GetNetMirror(i);
        auto it = oldNets.find(std::string(netName(pMirror).GetString()));
        CarryOver(pMirror, it != oldNets.end() ? it->second : nullptr, pRoot);
    }
    // Elements are matched by the address of the mirrored object, so a new name does not break the
    // match.
    std::unordered_map<const CModelObject*, CMirroredChild*> oldElements;
    for (int i = 0; i < GetElementMirrorCount(); ++i)
        oldElements.try_emplace(GetElementMirror(i)->GetMirrored(), GetElementMirror(i));
    for (int i = 0; i < pNew->GetElementMirrorCount(); ++i) {
        CMirroredChild* pMirror = pNew->GetElementMirror(i);
        auto it = oldElements.find(pMirror->GetMirrored());
        CarryOver(pMirror, it != oldElements.end() ? it->second : nullptr, pRoot);
    }
    return CStatus();
}

void CInstanceItem::MergeFrom(CStatus& result, CInstanceItem* pNew) {
    // The root comes from the new tree, as it numbers and registers that tree's items. Without one
    // the call ends with the status of this lookup.
    CHierarchyRoot* pRoot = pNew->GetHierarchyRoot(result);
    if (pRoot == nullptr)
        return;
    result = MergeMirrors(pNew, pRoot);
    if (result.IsFailure() || !pNew->m_children)
        return;
    for (const auto& pChild : pNew->m_children->items) {
        CStatus status;
        // Children are paired by the element id of their master. If the old child for element 7
        // had number 31, the new child for element 7 gets 31; a child for an element the old tree
        // lacked gets the root's next number.
        CInstanceItem* pOld = m_children ? m_children->Find(pChild->m_nMasterId) : nullptr;
        if (pOld != nullptr) {
            pChild->SetNumber(status, pOld->GetNumber());
            pChild->CopyUserProperties(status, pOld);
            // Override and suffix are set on the instance and are not derived by Build, so they
            // would be lost if not copied. The suffix is copied as a pointer, and both trees then
            // share the interned string.
            pChild->m_nameOverride = pOld->m_nameOverride;
            pChild->m_pSuffix = pOld->m_pSuffix;
            pOld->MergeFrom(status, pChild.get());
        } else {
            pChild->SetNumber(status, pRoot->TakeItemNumber());
            // NumberSubtree covers what lies below an instance but not the instance itself, hence
            // the separate SetNumber before it.
            pChild->NumberSubtree(status);
        }
        if (status.IsFailure()) {
            result = status;
            return;
        }
        pRoot->RegisterItem(pChild.get());
    }
    result = 0;
}

void CInstanceItem::NumberSubtree(CStatus& result) {
    CHierarchyRoot* pRoot = GetHierarchyRoot(result);
    if (pRoot == nullptr)
        return;
    // Draws a number and registers the item in one step, the same order as CarryOver uses for
    // mirrors without a predecessor.
    auto number = [pRoot](CChildItem* pNode) {
        CStatus status;
        pNode->SetNumber(status, pRoot->TakeItemNumber());
        pRoot->RegisterItem(pNode);
    };
    for (int i = 0; i < GetPinMirrorCount(); ++i)
        number(GetPinMirror(i));
    for (int i = 0; i < GetNetMirrorCount(); ++i)
        number(GetNetMirror(i));
    for (int i = 0; i < GetElementMirrorCount(); ++i)
        number(GetElementMirror(i));
    // Each child is numbered before its own contents. With two pins, one net and one child that
    // has a pin, and a root handing out 10 onwards, the pins get 10 and 11, the net 12, the child
    // 13 and its pin 14.
    for (int i = 0; i < GetChildCount(); ++i) {
        number(GetChild(i));
        GetChild(i)->NumberSubtree(result);
        if (result.IsFailure())
            return;
    }
    result = 0;
}

void CInstanceItem::ReleaseIndexes(CStatus& result) {
    CModelObject* pDefinition = GetDefinition(result);
    // Visits every instance, so a definition placed several times is released once per placement;
    // ReleaseOldIndex has to bear repeated calls.
    if (wd_definition::IsExpandable(pDefinition))
        wd_definition::ReleaseOldIndex(pDefinition);
    for (int i = 0; i < GetChildCount(); ++i)
        GetChild(i)->ReleaseIndexes(result);
    // Failures to resolve a definition on the way are dropped; the walk covers the whole subtree
    // regardless.
    result = 0;
}

// --- Iteration ---

CDbIterator* CInstanceItem::CreateTypedIterator(int nSelector, CStatus& status) {
    status = 0;
    // The iterator is a plain heap object handed to the caller, and it refers back to this
    // instance, which has to outlive it.
    return new CTypedIter(this, nSelector);
}

CModelObject* CTypedIter::Next(CStatus& status) {
    auto* pInstance = static_cast<CInstanceItem*>(m_pOwner);
    const int i = m_nPosition;
    CModelObject* pNext = nullptr;
    // Selector 8 walks the pin and port mirrors, 19 the children and 20 the net mirrors; any other
    // value ends at once. Counts are read afresh on each call, and a container that was not built
    // has to count as 0.
    switch (m_nSelector) {
    case 8:
        pNext = i < pInstance->GetPinMirrorCount() ? pInstance->GetPinMirror(i) : nullptr;
        break;
    case 19:
        pNext = i < pInstance->GetChildCount() ? pInstance->GetChild(i) : nullptr;
        break;
    case 20:
        pNext = i < pInstance->GetNetMirrorCount() ? pInstance->GetNetMirror(i) : nullptr;
        break;
    default:
        break;
    }
    // The position does not move at the end, so a further call reports the end again unless
    // entries were added meanwhile.
    if (pNext == nullptr) {
        status = WD_E_END_OF_ITERATION;
        return nullptr;
    }
    ++m_nPosition;
    status = 0;
    return pNext;
}
