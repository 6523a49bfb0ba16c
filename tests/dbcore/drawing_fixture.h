// A document whose drawings and titled drawings are the real classes, with helpers for records:
// the bytes an object writes, whether a step marked a drawing's collection entry pending, and
// the texts of built-in properties.
#pragma once

#include "dbcore/document/model_document.h"
#include "dbcore/document/name_registry.h"
#include "dbcore/drawings/drawing.h"
#include "dbcore/drawings/titled_drawing.h"
#include "dbcore/model_engine.h"
#include "dbcore/objects/typed_value.h"
#include "dbcore/properties/property_desc.h"
#include "graphic_fixture.h"
#include "list_fixture.h"
#include "test_objects.h"

#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>
#include <memory>

class DrawingFixture : public ::testing::Test {
protected:
    void SetUp() override {
        // Other tests of this program put test objects in these kinds' slots.
        for (int nKind : {33, 34, 35, 64, 75, 76})
            CKindTable::SetCreator(nKind, CDrawing::CreateElement);
        CKindTable::SetCreator(WD_KIND_TITLED_DRAWING, CTitledDrawing::CreateElement);
        RegisterListKinds();
        m_pDocument = std::make_unique<CModelDocument>(&m_engine, "mem:drawings");
    }

    CTitledDrawing* Titled(const char* name) {
        auto* p = dynamic_cast<CTitledDrawing*>(m_pDocument->CreateTitledDrawing(m_status, name));
        EXPECT_NE(p, nullptr);
        return p;
    }
    CDrawing* Drawing(const char* name, int nKind = 33) {
        auto* p = dynamic_cast<CDrawing*>(m_pDocument->CreateDrawing(m_status, nKind, name));
        EXPECT_NE(p, nullptr);
        return p;
    }
    // Clears the entry's pending flag, runs the step and answers whether it set the flag again.
    bool MarksChanged(CGraphicContainer* pContainer, const std::function<void()>& step) {
        CStatus s;
        CNameRegistry* pRegistry = m_pDocument->GetCollection(pContainer->Kind());
        pRegistry->ClearFlag(s, pContainer->Name());
        step();
        return pRegistry->Lookup(pContainer->Name())->changed != 0;
    }

    static Bytes Record(CModelObject& object, bool bSecondLayout) {
        return WriteToBytes([&](CFile* pFile) {
            CStatus s;
            object.SaveInLayout(s, pFile, bSecondLayout);
            EXPECT_EQ(s, 0);
        });
    }
    static CStatus LoadBytes(CModelObject& object, const Bytes& bytes, bool bSecondLayout) {
        CBytesFile file(bytes);
        CStatus s;
        object.LoadInLayout(s, &file, bSecondLayout);
        return s;
    }

    // Each built-in property, named by its string, reads as the text.
    struct CPropertyCase {
        UINT nId;
        const char* text;
    };
    static void ExpectPropertyTexts(CModelObject* pObject, std::initializer_list<CPropertyCase> cases) {
        for (const CPropertyCase& c : cases) {
            SCOPED_TRACE(c.nId);
            CString name;
            name.LoadString(c.nId);
            ASSERT_FALSE(name.IsEmpty());
            CStatus s;
            const CPropertyDesc* pRow = pObject->FindBuiltinProperty(name, s);
            ASSERT_NE(pRow, nullptr);
            EXPECT_EQ(pRow->GetAsText(pObject, s), c.text);
        }
    }

    CModelEngine m_engine;
    std::unique_ptr<CModelDocument> m_pDocument;
    CStatus m_status;
};
