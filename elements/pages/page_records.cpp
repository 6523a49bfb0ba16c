// The drawing page's two records (the storage record of design files and the transfer record of
// copies and pastes) and the reader of one element's transfer record.
//
// Storage record, after the base part (kind byte 10, user properties):
//     name, text (string fields), the 156-byte settings record,
//     kind-65 elements                 counted list of element records
//     single connection items          counted list of {int32 number; string chosen name}
//     bus connection items             counted list of {int32 number; string chosen name;
//                                          uint16 m; m x int32 member item numbers}
//     connection names                 int16 n; n x {string key; int32 item number}
//     point lists, kinds 12/13, 23, 37, 38, 77, 29, attribute blocks, 78: counted lists
// Transfer record, after the base part in the second layout:
//     name, text, settings record, then counted lists of element transfer records: kind 65,
//     point lists, kinds 12/13, 23, 37, 38, 77, 29, attribute blocks, 78.
// A counted list is an int16 count (0 to 32767) followed by that many records.
#include "dbcore/document/name_registry.h"
#include "dbcore/record_io.h"
#include "elements/blocks/block_element.h"
#include "elements/blocks/kind65_element.h"
#include "elements/blocks/net_element.h"
#include "elements/instances/instance_element.h"
#include "elements/instances/instance_pin.h"
#include "elements/instances/kind12_element.h"
#include "elements/pages/drawing_page.h"
#include "elements/pages/page_connectivity.h"
#include "elements/wires/connection_item.h"
#include "elements/wires/connection_names.h"
#include "elements/wires/connector.h"
#include "elements/wires/polyline_element.h"
#include "foundation/app_exception.h"

#include <algorithm>
#include <memory>
#include <unordered_set>

using namespace wd_record;

namespace {

// The smallest element record: a kind byte and a user-property count.
constexpr ULONGLONG kMinElementRecord = 3;
// The smallest stored single item {number, empty name} and bus item {number, name, count}.
constexpr ULONGLONG kMinItemRecord = 4 + 3;
constexpr ULONGLONG kMinBusItemRecord = kMinItemRecord + 2;
// The smallest connection name entry {empty key, number}.
constexpr ULONGLONG kMinNameRecord = 3 + 4;

int16_t ReadCountOf(CFile* pStream, ULONGLONG nMinPartSize) {
    const int16_t n = ReadI16(pStream);
    CheckCount(pStream, n, nMinPartSize);
    return n;
}

// A count the field holds, or the save is refused rather than letting the field wrap.
void WriteCount16(CFile* pStream, size_t nCount) {
    if (nCount > static_cast<size_t>(INT16_MAX))
        ThrowStatusException(CStatus(WD_E_INVALID_ARG));
    WriteI16(pStream, static_cast<int16_t>(nCount));
}

// The kind byte of the next record of a list, the stream left before it; 0 at a byte that is no
// kind. The stream's end there cuts the record.
int PeekKind(CFile* pStream) {
    CStatus status;
    const int nKind = CModelObject::PeekKindTag(pStream, status);
    if (status.GetCode() == WD_E_STREAM_END)
        AfxThrowFileException(CFileException::endOfFile);
    return nKind;
}

CString ChosenName(const CGraphicItem* pItem) {
    return pItem->GetChosenName() != nullptr ? *pItem->GetChosenName() : CString();
}

CGraphicItem* ItemAt(const CShortPtrArray& items, int i) {
    return static_cast<CGraphicItem*>(items.GetAt(i));
}

template <typename TBlock>
CTableElement* NewBlock(CDrawingPage* pPage) {
    return new TBlock(pPage);
}

// The attribute-block classes of the stored kinds 55 to 63, in kind order.
CTableElement* (*const s_newStoredBlocks[])(CDrawingPage*) = {
    NewBlock<CBlockElement10>, NewBlock<CBlockElement11>, NewBlock<CBlockElement12>,
    NewBlock<CBlockElement13>, NewBlock<CBlockElement14>, NewBlock<CBlockElement15>,
    NewBlock<CBlockElement16>, NewBlock<CBlockElement17>, NewBlock<CBlockElement18>,
};

// The attribute-block class of a stored kind; null for a kind the list does not hold.
CTableElement* NewStoredBlock(CDrawingPage* pPage, int nKind) {
    if (nKind == 30 || nKind == 54)
        return new CTableElement(pPage, nKind);
    if (nKind >= 55 && nKind <= 63)
        return s_newStoredBlocks[nKind - 55](pPage);
    return nullptr;
}

bool IsBlockKind(int nKind) {
    return nKind == 30 || (nKind >= 54 && nKind <= 63);
}

// The element of a list's class in the readers' form, for the kind byte of its record: the
// point lists and instances by the byte, attribute blocks in the storage record by their class
// and in the transfer record as plain table elements of the kind read. Null when the list does
// not hold the kind.
CModelObject* NewListElement(CDrawingPage* pPage, CDrawingPage::EList list, int nKind, bool bTransfer) {
    switch (list) {
    case CDrawingPage::kInstances:
        return nKind == 13 ? static_cast<CModelObject*>(new CKind13Element(pPage))
                           : new CKind12Element(pPage);
    case CDrawingPage::kPolylines:
        return nKind == WD_KIND_WIRE ? static_cast<CModelObject*>(new CWireElement(pPage))
                                     : new CBusElement(pPage);
    case CDrawingPage::kKind23List:
        return new CKind23NetElement(pPage);
    case CDrawingPage::kKind37List:
        return new CKind37NetElement(pPage);
    case CDrawingPage::kKind38List:
        return new CKind38NetElement(pPage);
    case CDrawingPage::kKind77List:
        return new CKind77NetElement(pPage);
    case CDrawingPage::kKind78List:
        return new CKind78NetElement(pPage);
    case CDrawingPage::kConnectors:
        return new CConnector(pPage);
    case CDrawingPage::kKind65List:
        return new CKind65Element(pPage);
    case CDrawingPage::kBlockElements:
        if (bTransfer)
            return IsBlockKind(nKind) ? new CTableElement(pPage, nKind) : nullptr;
        return NewStoredBlock(pPage, nKind);
    default:
        return nullptr;
    }
}

// The storage record's lists after the connection names, in their order.
constexpr CDrawingPage::EList kStoredLists[] = {
    CDrawingPage::kPolylines,  CDrawingPage::kInstances,     CDrawingPage::kKind23List,
    CDrawingPage::kKind37List, CDrawingPage::kKind38List,    CDrawingPage::kKind77List,
    CDrawingPage::kConnectors, CDrawingPage::kBlockElements, CDrawingPage::kKind78List,
};

// The transfer record's lists, in their order.
constexpr CDrawingPage::EList kTransferLists[] = {
    CDrawingPage::kKind65List, CDrawingPage::kPolylines,  CDrawingPage::kInstances,
    CDrawingPage::kKind23List, CDrawingPage::kKind37List, CDrawingPage::kKind38List,
    CDrawingPage::kKind77List, CDrawingPage::kConnectors, CDrawingPage::kBlockElements,
    CDrawingPage::kKind78List,
};

CStatus WriteList(CFile* pStream, const CShortPtrArray& list, bool bTransfer) {
    WriteCount16(pStream, static_cast<size_t>(list.GetSize()));
    for (int i = 0; i < list.GetSize(); ++i) {
        CStatus status;
        static_cast<CModelObject*>(list.GetAt(i))->SaveInLayout(status, pStream, bTransfer);
        if (status.IsFailure())
            return status;
    }
    return CStatus();
}

// The element's transfer record, with the keep flag where its class takes one.
void LoadTransferRecord(CModelObject* pElement, CStatus& status, CFile* pStream, BOOL bKeep) {
    if (auto* pItem = dynamic_cast<CElementItem*>(pElement))
        pItem->Load2(status, pStream, bKeep);
    else if (auto* pNet = dynamic_cast<CNetElement*>(pElement))
        pNet->Load2(status, pStream, bKeep);
    else if (auto* p65 = dynamic_cast<CKind65Element*>(pElement))
        p65->Load2(status, pStream, bKeep);
    else if (auto* pTable = dynamic_cast<CTableElement*>(pElement))
        pTable->Load2(status, pStream, bKeep);
    else
        pElement->Load2(status, pStream);
}

// The item among those read so far, single items first; null when none has the number.
CGraphicItem* FindItemRead(const CDrawingPage& page, int32_t nNumber) {
    CStatus status;
    return page.FindConnectionItemById(nNumber, status);
}

} // namespace

// --- Storage record ---

void CDrawingPage::Save(CStatus& result, CFile* pStream) {
    m_pRecord->modified = static_cast<uint32_t>(CTime::GetCurrentTime().GetTime32());
    SaveBase(result, pStream);
    if (result.IsFailure())
        return;
    result = RunGuarded([&]() -> CStatus {
        CStatus status = WriteHead(pStream);
        if (status.IsFailure())
            return status;
        status = WriteList(pStream, m_lists[kKind65List], false);
        if (status.IsFailure())
            return status;
        status = WriteStoredItems(pStream);
        if (status.IsFailure())
            return status;
        for (EList list : kStoredLists) {
            status = WriteList(pStream, m_lists[list], false);
            if (status.IsFailure())
                return status;
        }
        return CStatus();
    });
}

CStatus CDrawingPage::WriteHead(CFile* pStream) const {
    WriteString(pStream, m_name);
    WriteString(pStream, m_secondText);
    CStatus status;
    m_pRecord->Write(status, pStream);
    return status;
}

CStatus CDrawingPage::ReadHead(CFile* pStream, bool bKeepName) {
    CString dropped;
    ReadString(pStream, bKeepName ? m_name : dropped);
    ReadString(pStream, m_secondText);
    CStatus status;
    m_pRecord->Read(status, pStream);
    if (status.IsFailure())
        return status;
    BoundPointIndex();
    return CStatus();
}

// The connection items and names. Names without an item (none would load) are not stored.
CStatus CDrawingPage::WriteStoredItems(CFile* pStream) const {
    WriteCount16(pStream, static_cast<size_t>(m_connectionItems.GetSize()));
    for (int i = 0; i < m_connectionItems.GetSize(); ++i) {
        const CGraphicItem* pItem = ItemAt(m_connectionItems, i);
        WriteI32(pStream, pItem->GetNumber());
        WriteString(pStream, ChosenName(pItem));
    }
    WriteCount16(pStream, static_cast<size_t>(m_busItems.GetSize()));
    for (int i = 0; i < m_busItems.GetSize(); ++i) {
        const auto* pBus = static_cast<const CGraphicItemB*>(ItemAt(m_busItems, i));
        WriteI32(pStream, pBus->GetNumber());
        WriteString(pStream, ChosenName(pBus));
        const CShortPtrArray* pMembers = pBus->GetMemberItems();
        // A member array holds at most 32767 items, so the count always fits the 16-bit field.
        const int nMembers = pMembers != nullptr ? pMembers->GetSize() : 0;
        WriteU16(pStream, static_cast<uint16_t>(nMembers));
        // A member slot the bus binds no item to yet is stored as number 0, which no item has.
        for (int k = 0; k < nMembers; ++k) {
            const CGraphicItem* pMember = ItemAt(*pMembers, k);
            WriteI32(pStream, pMember != nullptr ? pMember->GetNumber() : 0);
        }
    }
    std::vector<std::pair<CString, CConnectionEntry*>> names = m_connectionNames.Entries();
    std::erase_if(names, [](const auto& name) { return name.second->pItem == nullptr; });
    WriteCount16(pStream, names.size());
    for (const auto& [key, pEntry] : names) {
        WriteString(pStream, key);
        WriteI32(pStream, pEntry->pItem->GetNumber());
    }
    return CStatus();
}

void CDrawingPage::Load(CStatus& result, CFile* pStream) {
    // A record of another kind is no page: nothing of it is read.
    CStatus peek;
    const int nKind = PeekKindTag(pStream, peek);
    if (peek.IsFailure() || nKind != WD_KIND_PAGE) {
        result = peek.GetCode() == WD_E_STREAM_END ? CStatus(WD_E_RECORD_CUT) : CStatus(WD_E_BAD_KIND_LOADED);
        return;
    }
    LoadBase(result, pStream);
    if (result.IsFailure())
        return;
    bool bRebuild = false;
    result = RunGuarded([&]() -> CStatus {
        CStatus status = ReadHead(pStream, true);
        if (status.IsFailure())
            return status;
        status = ReadStoredList(pStream, kKind65List, bRebuild);
        if (status.IsFailure())
            return status;
        status = ReadStoredItems(pStream, bRebuild);
        if (status.IsFailure())
            return status;
        for (EList list : kStoredLists) {
            status = ReadStoredList(pStream, list, bRebuild);
            if (status.IsFailure())
                return status;
            if (list == kPolylines) {
                // Each bus item's buses serve its member items as well.
                for (int i = 0; i < m_busItems.GetSize(); ++i) {
                    auto* pBus = static_cast<CGraphicItemB*>(ItemAt(m_busItems, i));
                    const CShortPtrArray* pMembers = pBus->GetMemberItems();
                    for (int k = 0; pMembers != nullptr && k < pMembers->GetSize(); ++k) {
                        CGraphicItem* pMember = ItemAt(*pMembers, k);
                        for (int w = 0; pMember != nullptr && w < pBus->GetWires().GetSize(); ++w)
                            if (wd_elem::KindOf(static_cast<CModelObject*>(pBus->GetWires().GetAt(w))) ==
                                WD_KIND_BUS)
                                pMember->AddWire(static_cast<CModelObject*>(pBus->GetWires().GetAt(w)));
                    }
                }
            } else if (list == kConnectors) {
                for (int i = 0; i < m_busItems.GetSize(); ++i)
                    CPageConnectivity::Get().RebuildMembers(this, ItemAt(m_busItems, i), status);
            }
        }
        return CStatus();
    });
    if (result.IsFailure())
        return;
    // Wires saved without an item, and pins or net elements left without one, tell that the
    // connections were not stored whole: they are derived again.
    CStatus status;
    if (bRebuild || LacksConnectionItem()) {
        CPageConnectivity::Get().Rebuild(this, TRUE, status);
    } else {
        for (const CShortPtrArray* pItems : {&m_connectionItems, &m_busItems})
            for (int i = 0; i < pItems->GetSize(); ++i)
                ItemAt(*pItems, i)->GetName(status);
    }
    result = 0;
}

CStatus CDrawingPage::ReadStoredItems(CFile* pStream, bool& bRebuild) {
    const int nItems = ReadCountOf(pStream, kMinItemRecord);
    for (int i = 0; i < nItems; ++i) {
        const int32_t nNumber = ReadI32(pStream);
        CString name;
        ReadString(pStream, name);
        auto* pItem = new CGraphicItemA(this, nNumber);
        pItem->RestoreChosenName(name);
        m_connectionItems.Add(pItem);
        m_itemMap.Add(pItem);
    }
    const int nBuses = ReadCountOf(pStream, kMinBusItemRecord);
    for (int i = 0; i < nBuses; ++i) {
        const int32_t nNumber = ReadI32(pStream);
        CString name;
        ReadString(pStream, name);
        const uint16_t nMembers = ReadU16(pStream);
        CheckCount(pStream, nMembers, 4);
        auto* pBus = new CGraphicItemB(this, nNumber);
        pBus->RestoreChosenName(name);
        m_busItems.Add(pBus);
        m_itemMap.Add(pBus);
        for (int k = 0; k < nMembers; ++k) {
            // Only single items read so far can be members; any other number is repaired by the
            // full rebuild.
            const int32_t nMember = ReadI32(pStream);
            auto* pMember = dynamic_cast<CGraphicItemA*>(FindItemRead(*this, nMember));
            if (pMember != nullptr)
                pBus->AddMemberItem(pMember);
            else if (nMember == 0)
                pBus->SetMember(nullptr,
                                pBus->GetMemberItems() != nullptr ? pBus->GetMemberItems()->GetSize() : 0);
            else
                bRebuild = true;
        }
    }
    const int nNames = ReadCountOf(pStream, kMinNameRecord);
    for (int i = 0; i < nNames; ++i) {
        CString key;
        ReadString(pStream, key);
        CGraphicItem* pItem = FindItemRead(*this, ReadI32(pStream));
        if (pItem == nullptr) {
            bRebuild = true;
            continue;
        }
        m_connectionNames.Add(CConnectionNameMap::KeyOf(key), pItem);
    }
    // The owner numbers new items past every number read: a wire stores its item by number, and
    // an item made after the load under a stored number would take that wire's net on reload.
    if (m_pOwner != nullptr) {
        int32_t nLargest = m_pOwner->GetItemNumberCounter();
        for (const CShortPtrArray* pItems : {&m_connectionItems, &m_busItems})
            for (int i = 0; i < pItems->GetSize(); ++i)
                nLargest = std::max(nLargest, ItemAt(*pItems, i)->GetNumber());
        m_pOwner->SetItemNumberCounter(nLargest);
    }
    return CStatus();
}

CStatus CDrawingPage::ReadStoredList(CFile* pStream, EList list, bool& bRebuild) {
    const int nCount = ReadCountOf(pStream, kMinElementRecord);
    // Links between elements name them by id: two of one list under one id make a damaged page.
    std::unordered_set<int32_t> ids;
    for (int i = 0; i < m_lists[list].GetSize(); ++i)
        ids.insert(wd_elem::GetElementId(static_cast<CModelObject*>(m_lists[list].GetAt(i))));
    for (int i = 0; i < nCount; ++i) {
        const int nKind = PeekKind(pStream);
        std::unique_ptr<CModelObject> pElement(
            nKind != 0 && ListOfKind(nKind) == list ? NewListElement(this, list, nKind, false) : nullptr);
        if (pElement == nullptr)
            return CStatus(WD_E_KIND_NOT_HANDLED);
        CStatus status;
        pElement->Load(status, pStream);
        // A point list or instance that names an item or wire the page does not hold is kept;
        // the connections are derived again.
        const bool bKeep =
            status.GetCode() == WD_E_UNRESOLVED_REFERENCE && (list == kPolylines || list == kInstances);
        if (status.IsFailure() && !bKeep)
            return status;
        const int32_t nId = wd_elem::GetElementId(pElement.get());
        if (nId != 0 && !ids.insert(nId).second)
            return CStatus(WD_E_BAD_RECORD);
        bRebuild = bRebuild || bKeep;
        m_lists[list].Add(pElement.release());
    }
    return CStatus();
}

bool CDrawingPage::LacksConnectionItem() const {
    const CShortPtrArray& polylines = m_lists[kPolylines];
    for (int i = 0; i < polylines.GetSize(); ++i)
        if (static_cast<CPolylineElement*>(polylines.GetAt(i))->GetConnectionItem() == nullptr)
            return true;
    CPageConnectivity& connectivity = CPageConnectivity::Get();
    auto* pPage = const_cast<CDrawingPage*>(this);
    auto owned = [&](CModelObject* pObject) {
        CStatus status;
        return connectivity.ResolveOwner(pPage, pObject, status) != nullptr;
    };
    // A pin that names its connection has an item wherever it stands; a pin on a point list has
    // its list's; a free pin without a name may have none.
    const CShortPtrArray& instances = m_lists[kInstances];
    for (int i = 0; i < instances.GetSize(); ++i) {
        auto* pInstance = static_cast<CElementItem*>(instances.GetAt(i));
        for (int k = 0; k < pInstance->GetPinCount(); ++k) {
            CStatus status;
            CPin* pPin = pInstance->GetPin(k);
            if (connectivity.PinNamesConnection(pPin, status) && !owned(pPin))
                return true;
        }
    }
    for (EList list : {kKind23List, kKind37List, kKind38List})
        for (int i = 0; i < m_lists[list].GetSize(); ++i)
            if (!owned(static_cast<CModelObject*>(m_lists[list].GetAt(i))))
                return true;
    return false;
}

// --- Transfer record ---

void CDrawingPage::SaveElementContainer(CStatus& result, CFile* pStream) {
    SaveBase2(result, pStream);
    if (result.IsFailure())
        return;
    result = RunGuarded([&]() -> CStatus {
        CStatus status = WriteHead(pStream);
        if (status.IsFailure())
            return status;
        for (EList list : kTransferLists) {
            status = WriteList(pStream, m_lists[list], true);
            if (status.IsFailure())
                return status;
        }
        return CStatus();
    });
}

void CDrawingPage::LoadElementContainer(CStatus& result, CFile* pStream, BOOL bKeepName) {
    LoadBase2(result, pStream);
    if (result.IsFailure())
        return;
    result = RunGuarded([&]() -> CStatus {
        CStatus status = ReadHead(pStream, bKeepName);
        if (status.IsFailure())
            return status;
        for (EList list : kTransferLists) {
            status = ReadTransferList(pStream, list);
            if (status.IsFailure())
                return status;
        }
        return CStatus();
    });
    if (result.IsFailure())
        return;
    CStatus status;
    CPageConnectivity::Get().Rebuild(this, TRUE, status);
    NotifyChanged(status);
    result = 0;
}

CStatus CDrawingPage::ReadTransferList(CFile* pStream, EList list) {
    const int nCount = ReadCountOf(pStream, kMinElementRecord);
    for (int i = 0; i < nCount; ++i) {
        const int nKind = PeekKind(pStream);
        if (nKind == 0 || ListOfKind(nKind) != list)
            return CStatus(WD_E_KIND_NOT_HANDLED);
        CStatus status;
        if (list == kPolylines) {
            // Made by the page with a new id, then filled.
            if (ReadElement(pStream, status, TRUE) == nullptr)
                return status;
            continue;
        }
        std::unique_ptr<CModelObject> pRead(NewListElement(this, list, nKind, true));
        LoadTransferRecord(pRead.get(), status, pStream, TRUE);
        if (status.IsFailure())
            return status;
        CModelObject* pCopy = nullptr;
        switch (list) {
        case kKind65List:
            static_cast<CTableElement*>(pRead.get())->SetElementId(TakeElementId());
            m_lists[list].Add(pRead.release());
            continue;
        // Instances and the attached net elements become the page's own copies, with new ids.
        case kInstances:
            pCopy =
                nKind == 13 ? CopyElement13(pRead.get(), status, 0, 0) : CopyElement12(pRead.get(), status);
            break;
        case kKind23List:
            pCopy = CopyElement23(pRead.get(), status);
            break;
        case kKind37List:
            pCopy = CopyElement37(pRead.get(), status);
            break;
        case kKind38List:
            pCopy = CopyElement38(pRead.get(), status);
            break;
        default:
            m_lists[list].Add(pRead.release());
            continue;
        }
        if (pCopy == nullptr)
            return status.IsFailure() ? status : CStatus(WD_E_GENERAL);
    }
    return CStatus();
}

CModelObject* CDrawingPage::ReadElement(CFile* pStream, CStatus& status, BOOL bKeep) {
    const int nKind = PeekKindTag(pStream, status);
    if (status.GetCode() == WD_E_STREAM_END) {
        status = 0;
        return nullptr;
    }
    const int nList = nKind != 0 ? ListOfKind(nKind) : -1;
    if (nList < 0) {
        status = WD_E_KIND_NOT_HANDLED;
        return nullptr;
    }
    const auto list = static_cast<EList>(nList);
    if (list == kPolylines) {
        auto* pElement = static_cast<CPolylineElement*>(nKind == WD_KIND_WIRE ? NewPolylineElement(status)
                                                                              : NewBusElement(status));
        if (pElement == nullptr)
            return nullptr;
        pElement->Load2(status, pStream);
        if (status.IsFailure()) {
            DiscardFailedCopy(pElement);
            return nullptr;
        }
        return pElement;
    }
    std::unique_ptr<CModelObject> pElement(NewListElement(this, list, nKind, true));
    LoadTransferRecord(pElement.get(), status, pStream, bKeep);
    if (status.IsFailure())
        return nullptr;
    CModelObject* p = pElement.release();
    switch (nKind) {
    case 12:
    case 13:
        m_lists[list].Add(p);
        static_cast<CElementItem*>(p)->RepositionPins();
        break;
    case 37:
        static_cast<CNetElement*>(p)->ConnectAtAnchor();
        m_lists[list].Add(p);
        break;
    case 23:
    case 38:
        m_lists[list].Add(p);
        static_cast<CNetElement*>(p)->ConnectAtAnchor();
        break;
    default:
        m_lists[list].Add(p);
        break;
    }
    status = 0;
    return p;
}

int CDrawingPage::IsStored(CStatus& status) const {
    status = 0;
    const CNameRegistry* pRegistry = m_pOwner != nullptr ? m_pOwner->GetNameRegistry() : nullptr;
    if (pRegistry == nullptr)
        return 0;
    CStatus lookup;
    const CNameRegistryEntry* pEntry = pRegistry->Find(m_name, lookup);
    return pEntry != nullptr ? pEntry->stored : 0;
}
