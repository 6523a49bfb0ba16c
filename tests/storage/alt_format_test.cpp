// Documents of the second format (kind 4): the generated hierarchical designs they are tested
// with, their header, open, save and save-as, and the hierarchy stream.
#include "storage_fixture.h"

#include "elements/instance_element.h"
#include "elements/instance_pin.h"
#include "storage/stored_item_container.h"
#include "tests/generator/hierarchy_generator.h"

#include <gtest/gtest.h>

namespace {

using wd_gen::CGeneratedHierarchy;
using wd_gen::CHierarchyShape;

class AltFormatTest : public StorageTest {};

// The generator's count is exact, its blocks resolve to the definition of the next level down
// (the top's to any lower one), and every block carries the symbol's four pins, connected.
TEST_F(AltFormatTest, GeneratedHierarchiesHaveTheAskedInstanceCount) {
    struct Case {
        int nLevels, nInstances, nFanout;
    } const cases[] = {{1, 1, 1}, {2, 5, 1}, {3, 13, 11}, {4, 100, 9}, {6, 1000, 5}, {6, 10000, 9}};
    for (const Case& c : cases) {
        CHierarchyShape shape;
        shape.nLevels = c.nLevels;
        shape.nInstances = c.nInstances;
        CGeneratedHierarchy design(m_engine, shape);
        ASSERT_NE(design.Document(), nullptr) << std::hex << design.Status().GetCode();
        EXPECT_EQ(design.CountInstances(), c.nInstances) << c.nInstances;
        EXPECT_EQ(design.GetFanout(), c.nFanout) << c.nInstances;
        EXPECT_EQ(design.Document()->GetMainItem(), static_cast<CModelObject*>(design.Definition(0)));
        for (int l = 0; l < c.nLevels; ++l) {
            const size_t nExpected = l == 0 ? 0 : l + 1 < c.nLevels ? static_cast<size_t>(c.nFanout) : 0;
            if (l > 0) {
                EXPECT_EQ(design.Blocks(l).size(), nExpected) << c.nInstances << " level " << l;
            }
            for (CKind13Element* pBlock : design.Blocks(l)) {
                CStatus status;
                auto* pDefinition = dynamic_cast<CStoredItemContainer*>(pBlock->ResolveDefinition(status));
                ASSERT_NE(pDefinition, nullptr) << std::hex << status.GetCode();
                if (l > 0) {
                    EXPECT_EQ(pDefinition, design.Definition(l + 1));
                }
                ASSERT_EQ(pBlock->GetPinCount(), 4);
                for (int i = 0; i < 4; ++i)
                    EXPECT_NE(pBlock->GetPin(i)->ResolveConnection(status), nullptr)
                        << "pin " << i << " stands alone";
                EXPECT_EQ(pBlock->CheckState(status), 0);
            }
        }
        m_engine.CloseAltDocument(design.Document());
    }
}

} // namespace
