// A small design for the transfer tests and the transfer block's fuzz seeds: two item containers
// of pages with a wire each, a drawing with two signals, and a named list over a string-list item
// of two titled drawings, with two member names.
#pragma once

#include "dbcore/document/model_document.h"

#include <vector>

class CStoredItemContainer;

namespace wd_test {

struct CTransferDesign {
    CStoredItemContainer* pBoard = nullptr; // pages Main, IO
    CStoredItemContainer* pPower = nullptr; // page Supply
    CModelObject* pGate = nullptr;          // drawing of kind 33
    CModelObject* pLogic = nullptr;         // named list, members CLK and RST
};

// Fills the document; every object made is committed as a save would find it.
CTransferDesign FillTransferDesign(CModelDocument* pDocument);

// The bytes of a block holding the objects' records, as a copy writes it.
std::vector<BYTE> TransferBlock(const std::vector<CModelObject*>& objects);

} // namespace wd_test
