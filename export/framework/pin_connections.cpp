#include "export/framework/pin_connections.h"

#include "connect/definition_access.h"
#include "connect/definition_container.h"
#include "connect/instance_item.h"
#include "connect/name_value_item.h"
#include "connect/word_index.h"
#include "dbcore/objects/range_name.h"
#include "elements/instances/instance_element.h"
#include "elements/instances/instance_pin.h"
#include "elements/pages/drawing_page.h"
#include "export/framework/model_walker.h"

namespace {

// The net a pin of an element joins in the definition that holds the element's page.
CNameValueItem* NetOfPin(CPin* pPin) {
    if (pPin == nullptr)
        return nullptr;
    CDefinitionContainer* pContainer = CDefinitionContainer::OfPage(pPin->GetPage());
    if (pContainer == nullptr)
        return nullptr;
    CStatus status;
    return pContainer->GetWordIndex().FindNetOfPin(pPin, status);
}

// A bus net's member at the offset within its range; the name as it is for a net of one wire.
CString MemberOf(const CString& netName, int nOffset) {
    if (nOffset < 0 || GetRangeNameWidth(netName) <= nOffset)
        return netName;
    return RangeMemberAt(netName, nOffset);
}

CPinConnection Describe(CPin* pPin, int nOffset, CInstanceItem* pHolder, bool bNumber) {
    CPinConnection connection;
    CNameValueItem* pNet = NetOfPin(pPin);
    if (pNet == nullptr)
        return connection;
    connection.nState = CPinConnection::kConnected;
    connection.pNet = pNet;
    connection.name = MemberOf(wd_definition::NetName(pNet), nOffset);
    CStatus status;
    if (bNumber && pHolder != nullptr)
        if (CMirroredValue* pMirror = pHolder->FindInArrayByMaster(pNet, status))
            connection.nNumber = static_cast<uint32_t>(pMirror->GetNumber());
    return connection;
}

// A range pin joins its nets member by member: the member's own net, or the member of the bus the
// pin is on. The member is named as the walker names it; any other pin joins one net.
CPinConnection MemberConnection(CPin* pPin, const CString& member, CInstanceItem* pHolder, bool bNumber) {
    if (pPin == nullptr || pPin->Kind() != WD_KIND_RANGE_PIN)
        return Describe(pPin, -1, pHolder, bNumber);
    CStatus status;
    const int nOffset = RangeMemberOffset(pPin->GetPinName(status), member);
    auto* pRange = static_cast<CRangePin*>(pPin);
    CPin* pMember =
        nOffset >= 0 && nOffset < pRange->GetMemberCount() ? pRange->GetMember(nOffset, status) : nullptr;
    CPinConnection connection = Describe(pMember, -1, pHolder, bNumber);
    if (connection.nState == CPinConnection::kConnected)
        return connection;
    return Describe(pPin, nOffset, pHolder, bNumber);
}

} // namespace

CPinConnection WalkPinConnection(CModelWalkJob& walker, bool bNumber) {
    CInstanceItem* pPart = walker.GetPinPart();
    if (pPart == nullptr || pPart->GetMaster() == nullptr) {
        CPinConnection connection;
        connection.nState = CPinConnection::kNoPart;
        return connection;
    }
    CStatus status;
    CPin* pPin = FindChildById(pPart->GetMaster(), walker.GetPinNumber(), status);
    return MemberConnection(pPin, walker.GetPinName(), dynamic_cast<CInstanceItem*>(pPart->GetParent()),
                            bNumber);
}

CPinConnection ConnectionPinConnection(CModelWalkJob& walker, bool bNumber) {
    CPin* pPin = walker.GetConnectionObject();
    CInstanceItem* pConnection = walker.GetConnection();
    if (pPin == nullptr || pConnection == nullptr)
        return CPinConnection();
    CInstanceItem* pHolder = dynamic_cast<CInstanceItem*>(pConnection->GetParent());
    if (walker.GetMemberNumber() < 0)
        return Describe(pPin, -1, pHolder, bNumber);
    return MemberConnection(pPin, walker.GetConnectionName(TRUE), pHolder, bNumber);
}
