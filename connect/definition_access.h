// What the instance hierarchy asks of a definition (a stored item container of kind 9) and of
// its net index: its pages in order, its kind-12/13 elements by id, the index's build and
// release, its ports (the kind-23 entries that are not whole range names) and its kind-72 nets.
// One seam, so that the hierarchy's code reads the same whatever holds the index.
#pragma once

#include "foundation/status.h"
#include "platform/afx/core/string.h"

#include <cstdint>
#include <vector>

class CDrawingPage;
class CModelObject;

namespace wd_definition {

// A definition whose contents the hierarchy unfolds: a container of kind 9.
bool IsExpandable(const CModelObject* pDefinition);
int GetPageCount(CModelObject* pDefinition);
// Null with a status when the page cannot be read.
CDrawingPage* LoadPage(CModelObject* pDefinition, int nIndex, CStatus& status);
// The kind-12 or kind-13 element with the id on the first page that holds one; null, 0x80050c92.
CModelObject* FindCopyOf(CModelObject* pDefinition, int32_t nElementId, CStatus& status);
// The container that holds a page; null for a page of no container.
CModelObject* ContainerOfPage(const CDrawingPage* pPage);

// The net index: built unless current (earlier maps kept), and the earlier maps released.
void BuildIndex(CModelObject* pDefinition, CStatus& status);
void ReleaseOldIndex(CModelObject* pDefinition);
// The ports in the index's order, and the kind-72 nets in its net map's order.
std::vector<CModelObject*> Ports(CModelObject* pDefinition);
std::vector<CModelObject*> Nets(CModelObject* pDefinition);
// The port entry of the name (ignoring case); null with 0x80050c92.
CModelObject* FindPort(CModelObject* pDefinition, const CString& name, CStatus& status);
// The net of exactly that name; null with 0x80050c92.
CModelObject* FindNetByName(CModelObject* pDefinition, const CString& name, CStatus& status);
// A port entry's word, and the container that holds it.
CString PortName(const CModelObject* pPort);
CModelObject* PortContainer(const CModelObject* pPort);
// A net's name.
CString NetName(const CModelObject* pNet);

} // namespace wd_definition
