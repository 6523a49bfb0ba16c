// Writes the seed corpus of the tree transfer fuzz target with the copy's own record writer:
//   fuzz_tree_transfer_seeds <folder>
// Per format one block of one record and one of two (the first byte is the format), over the
// small design of the transfer tests.
#include "dbcore/model_engine.h"
#include "documents/tree/tree_transfer.h"
#include "storage/stored_item_container.h"
#include "tests/documents/transfer_design.h"

#include <cstdio>
#include <string>
#include <vector>

namespace {

void Write(const std::string& path, int nFormat, const std::vector<CModelObject*>& objects) {
    std::vector<BYTE> bytes = wd_test::TransferBlock(objects);
    bytes.insert(bytes.begin(), static_cast<BYTE>(nFormat));
    if (FILE* f = std::fopen(path.c_str(), "wb")) {
        std::fwrite(bytes.data(), 1, bytes.size(), f);
        std::fclose(f);
    }
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 2)
        return 2;
    const std::string dir = argv[1];
    CModelEngine engine;
    CStatus status;
    CModelDocument* pDocument = engine.CreateModelDocument("mem:seeds", status);
    if (pDocument == nullptr)
        return 1;
    const wd_test::CTransferDesign design = wd_test::FillTransferDesign(pDocument);
    CModelObject* pMain = design.pBoard->FindItem("Main", status);
    CModelObject* pSupply = design.pPower->FindItem("Supply", status);
    CString name("Empty");
    CModelObject* pEmpty = pDocument->CreateNamedList(status, name);
    CModelObject* pSecond = pDocument->CreateDrawing(status, 76, "Frame");
    Write(dir + "/container.block", WD_TREE_CONTAINERS, {design.pBoard});
    Write(dir + "/containers.block", WD_TREE_CONTAINERS, {design.pBoard, design.pPower});
    Write(dir + "/item.block", WD_TREE_ITEMS, {pMain});
    Write(dir + "/items.block", WD_TREE_ITEMS, {pMain, pSupply});
    Write(dir + "/list.block", WD_TREE_NAMED_LISTS, {design.pLogic});
    Write(dir + "/lists.block", WD_TREE_NAMED_LISTS, {design.pLogic, pEmpty});
    Write(dir + "/drawing.block", WD_TREE_DRAWINGS, {design.pGate});
    Write(dir + "/drawings.block", WD_TREE_DRAWINGS, {design.pGate, pSecond});
    return 0;
}
