// A stand-in drawing page for the tests of wires, buses and connection items: its point index,
// a log of the edit capture's notes and marks, and its connection items, installed as the page
// services; and a connectivity that makes simple labels and links pins to wires.
#pragma once

#include "dbcore/document/model_document.h"
#include "dbcore/model_engine.h"
#include "dbcore/objects/model_object.h"
#include "dbcore/record_io.h"
#include "elements/pages/page_access.h"
#include "elements/pages/page_connectivity.h"
#include "elements/wires/connection_item.h"
#include "elements/wires/polyline_element.h"
#include "elements/wires/quad_node.h"
#include "platform/afx/files/mem_file.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <vector>

using Bytes = std::vector<BYTE>;

// Any kind: pins (16), net elements (23, 37, 38), connectors (29).
class CTestElement : public CModelObject {
public:
    explicit CTestElement(int nKind, const CString& name = CString())
        : CModelObject(TRUE), m_nKind(nKind), m_name(name) {}
    int GetKind(CStatus& status) const override {
        status = 0;
        return m_nKind;
    }
    CString GetName(CStatus& status) const override {
        status = 0;
        return m_name;
    }
    int m_nKind;
    CString m_name;
    bool m_bNamesConnection = false;
};

// A label: its name, stored as a string field after the base part.
class CTestLabel : public CModelObject {
public:
    explicit CTestLabel(const CString& name = CString()) : CModelObject(FALSE), m_name(name) {}
    int GetKind(CStatus& status) const override {
        status = 0;
        return 49;
    }
    CString GetName(CStatus& status) const override {
        status = 0;
        return m_name;
    }
    void Load(CStatus& result, CFile* pStream) override {
        LoadBase(result, pStream);
        if (!result.IsFailure())
            result = wd_record::RunGuarded([&] {
                wd_record::ReadString(pStream, m_name);
                return CStatus(0);
            });
    }
    void Save(CStatus& result, CFile* pStream) override {
        SaveBase(result, pStream);
        wd_record::WriteString(pStream, m_name);
    }
    void Load2(CStatus& result, CFile* pStream) override { Load(result, pStream); }
    void Save2(CStatus& result, CFile* pStream) override { Save(result, pStream); }
    CString m_name;
};

class CTestConnectivity : public CPageConnectivity {
public:
    CModelObject* NewLabel(CPolylineElement*) override { return new CTestLabel(); }
    CModelObject* NewLabel(const CString& name, CPolylineElement*, int32_t, int32_t, const LOGFONT*, int,
                           int) override {
        return new CTestLabel(name);
    }
    CPolylineElement* GetPinWireLink(CModelObject* pPin) override {
        auto it = m_links.find(pPin);
        return it == m_links.end() ? nullptr : it->second;
    }
    void ClearPinWireLink(CModelObject* pPin) override { m_links.erase(pPin); }
    BOOL PinNamesConnection(CModelObject* pPin, CStatus& status) override {
        status = 0;
        return static_cast<CTestElement*>(pPin)->m_bNamesConnection;
    }
    CString GetPinConnectionName(CModelObject* pPin, CStatus& status) override {
        return pPin->GetName(status);
    }
    // Links a pin to a wire as the connectivity would.
    void LinkPin(CTestElement* pPin, CPolylineElement* pWire, int32_t x, int32_t y);

    std::map<CModelObject*, CPolylineElement*> m_links;
};

struct CTestPage {
    CModelEngine engine;
    CModelDocument document{&engine, "mem:page"};
    CQuadNode root{nullptr, {0, 0, 10000, 8000}};
    std::vector<std::pair<CModelObject*, int>> noted;
    std::vector<CModelObject*> marked;
    std::vector<std::unique_ptr<CGraphicItem>> items;

    // The page is opaque to the elements: they hand it back to the services only.
    CDrawingPage* AsPage() { return reinterpret_cast<CDrawingPage*>(this); }
    static CTestPage* From(CDrawingPage* p) { return reinterpret_cast<CTestPage*>(p); }
    int NotesOf(const CModelObject* p) const {
        int n = 0;
        for (auto& [pObject, nPropagate] : noted)
            n += pObject == p;
        return n;
    }
};

class PageTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    CWireElement* NewWire(POINT a, POINT b, int32_t nId = 1) {
        wires.push_back(std::make_unique<CWireElement>(page.AsPage(), nId, a, b, 48));
        return static_cast<CWireElement*>(wires.back().get());
    }
    CBusElement* NewBus(POINT a, POINT b, int32_t nId = 1) {
        wires.push_back(std::make_unique<CBusElement>(page.AsPage(), nId, CString("B[0:3]"), a, b, 48));
        return static_cast<CBusElement*>(wires.back().get());
    }
    std::vector<POINT> Vertices(const CPolylineElement* p) const {
        std::vector<POINT> v;
        for (int i = 0; i < p->GetPointCount(); ++i)
            v.push_back(p->GetPoint(i));
        return v;
    }
    // Every vertex is the page's node at its point, and the node lists the element.
    void ExpectOnNodes(const CPolylineElement* p) const;

    CTestPage page;
    CTestConnectivity connectivity;
    std::vector<std::unique_ptr<CPolylineElement>> wires; // destroyed before the page's index
};
