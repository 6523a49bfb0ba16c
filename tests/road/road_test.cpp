// The main road of the real program, walked as a user walks it: the object list and the project
// tree show, a sheet opens, zoom from the keys, the tool bar and the menu, two library parts placed
// and wired pin to pin, clicks that select, a drag that carries the wire's end, undo and redo by keys
// and menu, a net label, the Exit question, the save (read back through the model), a print to a
// PDF, a start again maximised that paints at once, and the object list with the new parts and net.
// A block's own sheet opens from the block. Bad files each give their message and the program goes on.
#include "tests/road/road_session.h"
#include "tests/support/printed_pages.h"

#include "dbcore/document/name_registry.h"
#include "dbcore/model_engine.h"
#include "dbcore/properties/property_enumerator.h"
#include "elements/instances/instance_element.h"
#include "elements/instances/instance_pin.h"
#include "elements/pages/drawing_page.h"
#include "elements/wires/label.h"
#include "elements/wires/polyline_element.h"
#include "storage/stored_item_container.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <limits>
#include <map>
#include <memory>
#include <tuple>

namespace wd::test {
namespace {

using std::chrono::milliseconds;
using std::chrono::seconds;

constexpr uint32_t kPaperFrame = 0x000080; // the sheet's paper edge
constexpr uint32_t kPaper = 0xFFFFFF;
constexpr uint32_t kActiveCaption = 0x0A246A;
constexpr uint32_t kHandle = 0xFF00FF;   // the selection's handles
constexpr uint32_t kSelected = 0xFF0000; // what is selected is drawn in it
constexpr int kPointerTool = 0;          // the sheet palette's buttons
constexpr int kWireTool = 1;
constexpr int kLabelTool = 5;
constexpr int kPartTool = 8;
constexpr int kPaperWidth = 1100; // the sample's sheets, in the page's units
constexpr int kPaperHeight = 850;

std::string Resource(const std::string& name) {
    return std::string(WD_SOURCE_DIR) + "/resources/bitmaps/" + name;
}

Screen Bitmap(const std::string& name) {
    Screen image;
    EXPECT_TRUE(LoadBitmapFile(Resource(name), image)) << name;
    return image;
}

ScreenRect All(const Screen& screen) {
    return ScreenRect{0, 0, screen.width, screen.height};
}

// The sheet's paper on the screen: the rows and columns mostly of the frame's colour bound it.
ScreenRect FindPaper(const Screen& screen, const ScreenRect& within) {
    auto lines = [&](bool bRows) {
        std::vector<int> hits;
        const int nOuter = bRows ? within.Height() : within.Width();
        const int nInner = bRows ? within.Width() : within.Height();
        int nBest = 0;
        std::vector<int> counts(static_cast<size_t>(std::max(nOuter, 0)));
        for (int o = 0; o < nOuter; ++o) {
            int n = 0;
            for (int i = 0; i < nInner; ++i)
                n += (bRows ? screen.At(within.left + i, within.top + o)
                            : screen.At(within.left + o, within.top + i)) == kPaperFrame;
            counts[static_cast<size_t>(o)] = n;
            nBest = std::max(nBest, n);
        }
        for (int o = 0; o < nOuter; ++o)
            if (nBest > 40 && counts[static_cast<size_t>(o)] * 2 > nBest)
                hits.push_back(o + (bRows ? within.top : within.left));
        return hits;
    };
    const std::vector<int> rows = lines(true);
    const std::vector<int> columns = lines(false);
    if (rows.size() < 2 || columns.size() < 2)
        return ScreenRect{};
    return ScreenRect{columns.front(), rows.front(), columns.back() + 1, rows.back() + 1};
}

// The paper's height on the screen: the longest upright run of its frame's colour (its right edge).
int PaperHeight(const Screen& screen) {
    int nBest = 0;
    for (int x = 0; x < screen.width; ++x)
        for (int y = 0, nRun = 0; y < screen.height; ++y) {
            nRun = screen.At(x, y) == kPaperFrame ? nRun + 1 : 0;
            nBest = std::max(nBest, nRun);
        }
    return nBest;
}

// The lines of a list within the strip: each line's cells are underlined by a rule across them.
int TextLines(const Screen& screen, const ScreenRect& strip) {
    int nLines = 0;
    bool bOnRule = false;
    for (int y = strip.top; y < strip.bottom; ++y) {
        const bool bRule =
            screen.Count(ScreenRect{strip.left, y, strip.right, y + 1}, 0x000000) * 10 >= strip.Width() * 9;
        nLines += bRule && !bOnRule;
        bOnRule = bRule;
    }
    return nLines;
}

// A point of the page on the screen, the paper's frame standing for the page's edges.
struct PageMapping {
    ScreenRect paper;
    int X(int x) const { return paper.left + x * paper.Width() / kPaperWidth; }
    int Y(int y) const { return paper.top + y * paper.Height() / kPaperHeight; }
};

// What a saved sheet holds, read back through the model.
struct SavedSheet {
    std::string name;
    int nInstances = 0;
    int nWires = 0;
    std::vector<std::string> labels;
    std::vector<std::vector<std::string>> pinNets; // per instance, per pin
};

// Runs the function on every sheet of the design file, container by container, as a reload of the
// file through the model gives them.
void ForEachSheet(const std::string& path, const std::function<void(CDrawingPage*)>& visit) {
    CModelEngine engine;
    CStatus status;
    CModelDocument* pDocument = engine.OpenDocument(path.c_str(), status);
    if (pDocument == nullptr)
        return;
    std::vector<CString> containers;
    POSITION pos = pDocument->GetItemContainers()->GetStartPosition();
    while (CNameRegistryEntry* pEntry = pDocument->GetItemContainers()->IterNext(pos, status))
        if (!pEntry->deleted)
            containers.push_back(pEntry->name);
    for (const CString& containerName : containers) {
        CStatus s;
        auto* pContainer =
            dynamic_cast<CStoredItemContainer*>(pDocument->LoadItemContainer(containerName, s));
        for (int i = 0; pContainer != nullptr && i < pContainer->GetPageCount(); ++i)
            if (CDrawingPage* pPage = pContainer->LoadItem(i, s))
                visit(pPage);
    }
    engine.CloseDocument(pDocument);
}

// Each object of the list that is a T.
template <class T>
void ForEachOf(const CShortPtrArray& list, const std::function<void(T*)>& visit) {
    for (int n = 0; n < list.GetSize(); ++n)
        if (auto* pObject = dynamic_cast<T*>(static_cast<CModelObject*>(list.GetAt(n))))
            visit(pObject);
}

// Every sheet of the design file.
std::vector<SavedSheet> ReadSheets(const std::string& path) {
    std::vector<SavedSheet> sheets;
    ForEachSheet(path, [&](CDrawingPage* pPage) {
        CStatus s;
        SavedSheet sheet;
        sheet.name = static_cast<const char*>(pPage->GetPageName());
        ForEachOf<CElementItem>(pPage->GetList(CDrawingPage::kInstances), [&](CElementItem* pInstance) {
            ++sheet.nInstances;
            std::vector<std::string> nets;
            for (int k = 0; k < pInstance->GetPinCount(); ++k)
                nets.push_back(static_cast<const char*>(pInstance->GetPin(k)->GetNetName(s)));
            sheet.pinNets.push_back(nets);
        });
        ForEachOf<CPolylineElement>(pPage->GetList(CDrawingPage::kPolylines), [&](CPolylineElement* pWire) {
            ++sheet.nWires;
            for (int k = 0; k < pWire->GetLabels().GetSize(); ++k)
                sheet.labels.push_back(static_cast<const char*>(
                    static_cast<CModelObject*>(pWire->GetLabels().GetAt(k))->GetName(s)));
        });
        sheets.push_back(sheet);
    });
    return sheets;
}

// The records of every sheet of the design file, one line per property: each element's listed
// properties (its own and its user properties), a wire's connection name and its labels with their
// places, and the pins' nets. A part is known by its name, a wire by its points, anything else by
// its list and place. The names the program makes up for unnamed nets (N and a number) are
// numbered anew when the connections are rebuilt, and stand as "N#".
using PageRecords = std::map<std::string, std::string>;

std::string NetName(const CString& name) {
    const std::string text = static_cast<const char*>(name);
    const bool bMadeUp =
        text.size() > 1 && text[0] == 'N' &&
        std::all_of(text.begin() + 1, text.end(), [](char c) { return c >= '0' && c <= '9'; });
    return bMadeUp ? "N#" : text;
}

PageRecords ReadPageRecords(const std::string& path) {
    PageRecords records;
    ForEachSheet(path, [&](CDrawingPage* pPage) {
        const std::string sheet = static_cast<const char*>(pPage->GetPageName());
        for (int l = 0; l < CDrawingPage::kListCount; ++l) {
            const CShortPtrArray& list = pPage->GetList(static_cast<CDrawingPage::EList>(l));
            for (int n = 0; n < list.GetSize(); ++n) {
                auto* pObject = static_cast<CModelObject*>(list.GetAt(n));
                auto* pInstance = dynamic_cast<CElementItem*>(pObject);
                auto* pWire = dynamic_cast<CPolylineElement*>(pObject);
                CStatus s;
                std::string key = sheet + "/" + std::to_string(l) + "/" + std::to_string(n);
                if (pInstance != nullptr) {
                    key = sheet + "/part " + static_cast<const char*>(pInstance->GetName(s));
                } else if (pWire != nullptr) {
                    key = sheet + "/wire";
                    for (int k = 0; k < pWire->GetPointCount(); ++k)
                        key += " " + std::to_string(pWire->GetPoint(k).x) + "," +
                               std::to_string(pWire->GetPoint(k).y);
                }
                key += "/";
                std::unique_ptr<CPropertyEnumerator> properties(pObject->CreatePropertyEnumerator(s));
                CString name, value;
                int nType = 0;
                BOOL bSettable = FALSE, bUser = FALSE;
                while (properties && properties->Next(name, value, nType, bSettable, bUser) == 0)
                    records[key + static_cast<const char*>(name)] = NetName(value);
                if (pWire != nullptr) {
                    records[key + "net"] = NetName(pWire->GetConnectionName(s));
                    for (int k = 0; k < pWire->GetLabels().GetSize(); ++k) {
                        auto* pLabel = static_cast<CLabel*>(pWire->GetLabels().GetAt(k));
                        records[key + "label" + std::to_string(k)] =
                            std::string(static_cast<const char*>(pLabel->GetName(s))) + " at " +
                            std::to_string(pLabel->GetX()) + "," + std::to_string(pLabel->GetY());
                    }
                }
                for (int k = 0; pInstance != nullptr && k < pInstance->GetPinCount(); ++k)
                    records[key + "pin" + std::to_string(k)] = NetName(pInstance->GetPin(k)->GetNetName(s));
            }
        }
    });
    return records;
}

// How many pixels of the region differ between two screenshots.
int ChangedAround(const Screen& a, const Screen& b, const ScreenRect& r) {
    int n = 0;
    for (int y = r.top; y < r.bottom; ++y)
        for (int x = r.left; x < r.right; ++x)
            n += a.At(x, y) != b.At(x, y);
    return n;
}

// The records that differ between two readings, each as "key: before -> after".
std::vector<std::string> Differences(const PageRecords& before, const PageRecords& after) {
    std::vector<std::string> changed;
    for (const auto& [key, value] : before) {
        auto it = after.find(key);
        if (it == after.end())
            changed.push_back(key + ": " + value + " -> (none)");
        else if (it->second != value)
            changed.push_back(key + ": " + value + " -> " + it->second);
    }
    for (const auto& [key, value] : after)
        if (before.count(key) == 0)
            changed.push_back(key + ": (none) -> " + value);
    return changed;
}

class Road : public ::testing::Test {
protected:
    void SetUp() override {
        if (!m_session.ServerRunning())
            GTEST_SKIP() << "Xvfb is not installed or did not start";
        if (!ToolInstalled("xdotool") || !ToolInstalled("import"))
            GTEST_SKIP() << "xdotool or ImageMagick's import is missing";
        m_design = m_session.Folder() + "/road.wdp";
        std::filesystem::copy_file(WD_ROAD_SAMPLE, m_design);
    }

    // The main frame, once the splash has gone.
    XWindowInfo StartOn(const std::string& file) {
        EXPECT_TRUE(m_session.Start(file));
        XWindowInfo main = m_session.WaitForWindow("Wiredraw", seconds(10));
        EXPECT_FALSE(main.id.empty()) << "no main window";
        return main;
    }

    // Makes the main window as large as the screen (the user's drag of its border).
    void Enlarge(const XWindowInfo& main) {
        m_session.Xdotool("windowmove " + main.id + " 0 0 windowsize " + main.id + " 1280 1000");
        Pause(milliseconds(400));
    }

    // In a main window of 1200 x 900: CORE opened in the project tree, then its sheet on the tree
    // line at the height.
    void OpenSheet(const XWindowInfo& main, int nLine) {
        m_session.Xdotool("windowmove " + main.id + " 0 0 windowsize " + main.id + " 1200 900");
        Pause(milliseconds(500));
        m_session.DoubleClick(55, 105); // CORE in the project tree
        Pause(milliseconds(800));
        m_session.DoubleClick(80, nLine);
        Pause(milliseconds(1500));
    }
    // The sheet window opened so maximised; answers whether the main window's name shows it.
    bool Maximise(const std::string& sheet) {
        m_session.Click(886, 109); // the sheet window's maximise button
        return !m_session.WaitForWindow(sheet + "]", seconds(5)).id.empty();
    }

    // Double-clicks the first tree line showing the image.
    bool OpenTreeLine(const Screen& screen, const Screen& icon) {
        const ScreenRect at = screen.Find(icon, All(screen));
        if (at.left < 0)
            return false;
        m_session.DoubleClick(at.right + 12, (at.top + at.bottom) / 2);
        return true;
    }

    // The project window tiled over the main frame, CORE opened in its tree: the lines of its
    // part list and of its net list, in the list's first column.
    std::pair<int, int> ObjectListLines(const char* name) {
        m_session.Key("alt+w");
        m_session.Key("t");
        const Screen own = Bitmap("tree_4100_own_container.bmp");
        Screen screen;
        if (!m_session.WaitForScreen([&](const Screen& s) { return s.Find(own, All(s)).left >= 0; },
                                     seconds(5), &screen))
            return {-1, -1};
        const ScreenRect icon = screen.Find(own, All(screen));
        m_session.DoubleClick(icon.right + 12, (icon.top + icon.bottom) / 2);
        Pause(milliseconds(600));
        m_session.Key("alt+v");
        m_session.Key("p");
        const Screen parts = m_session.Shot(std::string(name) + "-parts");
        // The list's first column: past the tree's white pane and the border between them, below
        // the header.
        const int y = parts.height - 110; // below the lines of both panes
        int x = icon.right;
        while (x < parts.width && parts.At(x, y) == kPaper)
            ++x;
        // The border has a white highlight of its own: the list starts where the white lasts.
        while (x < parts.width &&
               !(parts.At(x, y) == kPaper && parts.At(x + 1, y) == kPaper && parts.At(x + 2, y) == kPaper))
            ++x;
        const ScreenRect strip{x + 3, icon.bottom + 12, x + 12, parts.height - 80};
        const int nParts = TextLines(parts, strip);
        m_session.Key("alt+v");
        m_session.Key("n");
        const int nNets = TextLines(m_session.Shot(std::string(name) + "-nets"), strip);
        return {nParts, nNets};
    }

    // A box under the program's caption over the main window: the smaller of two such windows.
    XWindowInfo FindMessageBox() const {
        std::vector<XWindowInfo> windows;
        for (const XWindowInfo& window : m_session.Windows())
            if (window.name == "Wiredraw")
                windows.push_back(window);
        if (windows.size() < 2)
            return XWindowInfo{};
        return *std::min_element(
            windows.begin(), windows.end(), [](const XWindowInfo& a, const XWindowInfo& b) {
                return a.rect.Width() * a.rect.Height() < b.rect.Width() * b.rect.Height();
            });
    }

    // A box under the program's bare caption, while the main window's name shows a maximised sheet.
    bool QuestionShown() const {
        const std::vector<XWindowInfo> windows = m_session.Windows();
        return std::any_of(windows.begin(), windows.end(),
                           [](const XWindowInfo& w) { return w.name == "Wiredraw"; });
    }

    static bool WaitFor(const std::function<bool()>& done, milliseconds time) {
        const auto deadline = std::chrono::steady_clock::now() + time;
        while (!done())
            if (std::chrono::steady_clock::now() > deadline)
                return false;
            else
                Pause(milliseconds(100));
        return true;
    }

    // The sheet palette: the program's small window without a name.
    ScreenRect Palette() const {
        for (const XWindowInfo& window : m_session.Windows())
            if (window.name.empty() && window.rect.Width() < 100 && window.rect.Height() > 150)
                return window.rect;
        return ScreenRect{};
    }

    // Clicks the palette's button of the tool, found by its image in the palette's strip.
    bool ClickTool(int nIndex) {
        Screen strip = Bitmap("palette_4630_sheet.bmp");
        Screen icon;
        icon.width = 16;
        icon.height = strip.height;
        for (int y = 0; y < icon.height; ++y)
            for (int x = 0; x < icon.width; ++x)
                icon.pixels.push_back(strip.At(nIndex * 16 + x, y));
        const ScreenRect palette = Palette();
        const Screen screen = m_session.Shot("palette");
        // A pressed button shows its image a pixel off, over a dithered face.
        ScreenRect at = screen.Find(icon, palette);
        if (at.left < 0)
            at = screen.Find(icon, palette, 0.3);
        if (at.left < 0)
            return false;
        m_session.Click((at.left + at.right) / 2, (at.top + at.bottom) / 2);
        return true;
    }

    // Places the library's part at the screen point with the symbol tool; answers the part's pin
    // ends, found as the selection's handles around it.
    std::vector<ScreenRect> PlacePart(const std::string& name, int x, int y) {
        // The part tool stays on after a placement; a click on its button would only end it.
        if (!ClickTool(kPointerTool) || !ClickTool(kPartTool) ||
            m_session.WaitForWindow("Choose Symbol", seconds(5)).id.empty())
            return {};
        m_session.Key("alt+s");
        m_session.Type(name);
        m_session.Key("Return");
        if (!m_session.WaitGone("Choose Symbol", seconds(10)))
            return {};
        m_session.Xdotool("mousemove " + std::to_string(x - 20) + " " + std::to_string(y - 20) +
                          " sleep 0.2 mousemove " + std::to_string(x) + " " + std::to_string(y) +
                          " sleep 0.3 click 1");
        Pause(milliseconds(500));
        return Handles(m_session.Shot("placed-" + name), ScreenRect{x - 80, y - 80, x + 80, y + 80});
    }

    // The selection's handles (small squares of their colour) within the region, left to right.
    static std::vector<ScreenRect> Handles(const Screen& screen, const ScreenRect& r) {
        std::vector<ScreenRect> handles;
        std::vector<bool> seen(static_cast<size_t>(screen.width) * screen.height);
        for (int y = std::max(r.top, 0); y < std::min(r.bottom, screen.height); ++y)
            for (int x = std::max(r.left, 0); x < std::min(r.right, screen.width); ++x) {
                if (screen.At(x, y) != kHandle || seen[static_cast<size_t>(y) * screen.width + x])
                    continue;
                ScreenRect box{x, y, x + 1, y + 1};
                for (int j = y; j < y + 12 && j < screen.height; ++j)
                    for (int i = x - 12; i < x + 12; ++i)
                        if (screen.At(i, j) == kHandle) {
                            seen[static_cast<size_t>(j) * screen.width + i] = true;
                            box.left = std::min(box.left, i);
                            box.right = std::max(box.right, i + 1);
                            box.bottom = std::max(box.bottom, j + 1);
                        }
                handles.push_back(box);
            }
        std::sort(handles.begin(), handles.end(),
                  [](const ScreenRect& a, const ScreenRect& b) { return a.left < b.left; });
        return handles;
    }

    static POINT Centre(const ScreenRect& r) { return POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2}; }

    RoadSession m_session;
    std::string m_design;
};

TEST_F(Road, OpenSeeZoomAndStartAgainMaximised) {
    XWindowInfo main = StartOn(m_design);
    ASSERT_FALSE(main.id.empty());
    Enlarge(main);

    SCOPED_TRACE("the object list before the edits");
    const std::pair<int, int> listed = ObjectListLines("00-list-before");
    ASSERT_GT(listed.first, 0) << "the part list is empty";
    ASSERT_GT(listed.second, 0) << "the net list is empty";
    {
        const Screen own = Bitmap("tree_4099_own_container_open.bmp");
        const Screen now = m_session.Shot("00-list-shown");
        const ScreenRect icon = now.Find(own, All(now));
        ASSERT_GE(icon.left, 0);
        m_session.DoubleClick(icon.right + 12, (icon.top + icon.bottom) / 2); // CORE closes again
    }

    SCOPED_TRACE("the project tree shows its containers");
    const Screen container = Bitmap("tree_4100_own_container.bmp"); // CORE, the design's own
    const Screen sheetIcon = Bitmap("tree_4071_item.bmp");
    Screen screen;
    ASSERT_TRUE(m_session.WaitForScreen([&](const Screen& s) { return s.Find(container, All(s)).left >= 0; },
                                        seconds(5), &screen))
        << "no container in the tree";
    EXPECT_LT(screen.Find(sheetIcon, All(screen)).left, 0) << "the containers start closed";
    ASSERT_TRUE(OpenTreeLine(screen, container));
    ASSERT_TRUE(m_session.WaitForScreen([&](const Screen& s) { return s.Find(sheetIcon, All(s)).left >= 0; },
                                        seconds(5), &screen))
        << "the container did not open";
    m_session.Shot("01-tree");

    SCOPED_TRACE("a sheet opens and zooms to fit its paper");
    ASSERT_TRUE(OpenTreeLine(screen, sheetIcon));
    Pause(milliseconds(1500));
    m_session.Shot("02-sheet-opened");
    SCOPED_TRACE("zoom in, out and fit from the keyboard, the tool bar and the menu");
    const Screen zoomIn = Bitmap("tool_20_zoom_in.bmp");
    const Screen zoomOut = Bitmap("tool_21_zoom_out.bmp");
    const Screen zoomFit = Bitmap("tool_22_zoom_fit.bmp");
    const auto clickTool = [&](const Screen& icon) {
        const Screen now = m_session.Shot("tool-bar");
        const ScreenRect at = now.Find(icon, ScreenRect{0, 0, now.width, 120});
        ASSERT_GE(at.left, 0) << "the tool bar's button is missing or greyed";
        m_session.Click((at.left + at.right) / 2, (at.top + at.bottom) / 2);
    };
    // A paper taller than the view shows no whole edge: it counts as larger than any that shows.
    const auto height = [&](const char* name) {
        Pause(milliseconds(400));
        const int nHeight = PaperHeight(m_session.Shot(name));
        return nHeight < 100 ? std::numeric_limits<int>::max() : nHeight;
    };
    m_session.Key("ctrl+0");
    const int nFit = height("zoom-1-fit-key");
    ASSERT_TRUE(nFit > 200 && nFit < 1000) << "no paper after zoom to fit";
    m_session.Key("minus");
    const int nOut = height("zoom-2-out-key");
    EXPECT_LT(nOut, nFit) << "the - key";
    clickTool(zoomIn);
    const int nIn = height("zoom-3-in-bar");
    EXPECT_GT(nIn, nOut) << "the tool bar's Zoom In";
    m_session.Key("alt+v");
    m_session.Key("o");
    const int nMenuOut = height("zoom-4-out-menu");
    EXPECT_LT(nMenuOut, nIn) << "View > Zoom Out";
    m_session.Key("plus");
    const int nKeyIn = height("zoom-5-in-key");
    EXPECT_GT(nKeyIn, nMenuOut) << "the + key";
    clickTool(zoomOut);
    const int nBarOut = height("zoom-6-out-bar");
    EXPECT_LT(nBarOut, nKeyIn) << "the tool bar's Zoom Out";
    m_session.Key("alt+v");
    m_session.Key("i");
    const int nMenuIn = height("zoom-7-in-menu");
    EXPECT_GT(nMenuIn, nBarOut) << "View > Zoom In";
    m_session.Key("minus");
    clickTool(zoomFit);
    EXPECT_NEAR(height("zoom-8-fit-bar"), nFit, 2) << "the tool bar's Zoom to Fit";
    m_session.Key("minus");
    m_session.Key("alt+v");
    m_session.Key("f");
    EXPECT_NEAR(height("zoom-9-fit-menu"), nFit, 2) << "View > Zoom to Fit";

    m_session.Key("minus"); // a little less than the view: the paper's four edges show
    ASSERT_TRUE(m_session.WaitForScreen([&](const Screen& s) { return !FindPaper(s, All(s)).Empty(); },
                                        seconds(5), &screen))
        << "no paper after zoom to fit";
    screen = m_session.Shot("02-sheet-fit");
    PageMapping page{FindPaper(screen, All(screen))};
    ASSERT_FALSE(page.paper.Empty());
    EXPECT_NEAR(static_cast<double>(page.paper.Width()) / page.paper.Height(),
                static_cast<double>(kPaperWidth) / kPaperHeight, 0.05);

    const std::vector<SavedSheet> original = ReadSheets(m_design);
    const auto sheetOf = [](const std::vector<SavedSheet>& sheets, const std::string& name) {
        auto it =
            std::find_if(sheets.begin(), sheets.end(), [&](const SavedSheet& s) { return s.name == name; });
        return it == sheets.end() ? SavedSheet{} : *it;
    };
    ASSERT_EQ(sheetOf(original, "CORE_S1").name, "CORE_S1");

    SCOPED_TRACE("two parts placed from the library");
    // An empty stretch of the sheet, below its circuit.
    const POINT a{page.X(350), page.Y(600)};
    const POINT b{page.X(700), page.Y(600)};
    screen = m_session.Shot("04-before-parts");
    const ScreenRect around{a.x - 60, a.y - 40, b.x + 60, b.y + 40};
    EXPECT_EQ(screen.Count(around, 0x000000), 0) << "the stretch is not empty";
    const std::vector<ScreenRect> pinsA = PlacePart("LED", a.x, a.y);
    ASSERT_EQ(pinsA.size(), 2u) << "the first part's two pin ends";
    const std::vector<ScreenRect> pinsB = PlacePart("LED", b.x, b.y);
    ASSERT_EQ(pinsB.size(), 2u) << "the second part's two pin ends";
    screen = m_session.Shot("05-parts");
    EXPECT_GT(screen.Count(around, 0x000000), 100) << "the parts are drawn";

    // The second part's body lies between its pin ends.
    const POINT bodyB{(Centre(pinsB[0]).x + Centre(pinsB[1]).x) / 2, Centre(pinsB[0]).y};

    SCOPED_TRACE("a wire from a pin of one to a pin of the other");
    const POINT from = Centre(pinsA[1]);
    const POINT to = Centre(pinsB[0]);
    const ScreenRect between{from.x + 8, from.y - 1, to.x - 8, from.y + 2};
    EXPECT_EQ(screen.Count(between, kPaper, true), 0) << "nothing yet between the pins";
    ASSERT_TRUE(ClickTool(kWireTool));
    m_session.Click(from.x, from.y);
    m_session.DoubleClick(to.x, to.y);
    ASSERT_TRUE(ClickTool(kPointerTool));
    m_session.Click(page.X(1000), page.Y(800)); // on empty paper: nothing selected
    screen = m_session.Shot("06-wire");
    EXPECT_GE(screen.Count(between, 0x000000), between.Width() - 2) << "the wire is drawn";
    // An open pin end shows its mark; the two the wire joins show none now.
    const auto marked = [&](const Screen& s, POINT p) {
        return !Handles(s, ScreenRect{p.x - 6, p.y - 6, p.x + 7, p.y + 7}).empty();
    };
    EXPECT_FALSE(marked(screen, from)) << "the first part's pin is not shown connected";
    EXPECT_FALSE(marked(screen, to)) << "the second part's pin is not shown connected";
    EXPECT_TRUE(marked(screen, Centre(pinsA[0]))) << "an open pin end shows its mark";

    SCOPED_TRACE("a click selects the wire, another the part");
    const ScreenRect partB{bodyB.x - 40, bodyB.y - 40, bodyB.x + 40, bodyB.y + 40};
    EXPECT_EQ(screen.Count(partB, kSelected), 0) << "nothing is selected before the clicks";
    m_session.Click((from.x + to.x) / 2, from.y);
    screen = m_session.Shot("07-wire-selected");
    EXPECT_GE(screen.Count(between, kSelected), between.Width() / 2) << "the wire shows selected";
    m_session.Click(bodyB.x, bodyB.y);
    screen = m_session.Shot("08-part-selected");
    EXPECT_GT(screen.Count(partB, kSelected), 40) << "the part shows selected";
    EXPECT_LT(screen.Count(between, kSelected), between.Width() / 2) << "the wire is no longer selected";

    SCOPED_TRACE("dragging the part carries the wire's end");
    const int drop = page.Y(700) - b.y;
    Pause(milliseconds(800)); // the press that starts the drag is no double click
    m_session.Drag(bodyB.x, bodyB.y, bodyB.x, bodyB.y + drop);
    screen = m_session.Shot("09-dragged");
    const POINT newEnd{to.x, to.y + drop};
    EXPECT_TRUE(marked(screen, POINT{Centre(pinsB[1]).x, Centre(pinsB[1]).y + drop}))
        << "the part moved down";
    EXPECT_LT(screen.Count(between, 0x000000), between.Width() / 4) << "the wire left its old run";
    EXPECT_FALSE(marked(screen, newEnd)) << "the moved pin is still connected";
    const ScreenRect atNewEnd{newEnd.x - 14, newEnd.y - 14, newEnd.x - 3, newEnd.y + 14};
    EXPECT_GT(screen.Count(atNewEnd, 0x000000), 0) << "the wire reaches the moved pin";

    SCOPED_TRACE("undo and redo, by keys and after the Edit menu");
    const auto partAtStart = [&](const Screen& s) {
        return s.Count(ScreenRect{bodyB.x - 6, bodyB.y - 6, bodyB.x + 6, bodyB.y + 6}, kPaper, true) > 20;
    };
    m_session.Key("ctrl+z");
    EXPECT_TRUE(partAtStart(m_session.Shot("10-undo"))) << "Ctrl+Z puts the part back";
    m_session.Key("ctrl+y");
    EXPECT_FALSE(partAtStart(m_session.Shot("11-redo"))) << "Ctrl+Y moves it again";
    m_session.Key("alt+e");
    m_session.Key("u");
    EXPECT_TRUE(partAtStart(m_session.Shot("12-menu-undo"))) << "Edit > Undo puts it back";
    m_session.Key("ctrl+y");
    EXPECT_FALSE(partAtStart(m_session.Shot("13-redo-after-menu"))) << "Ctrl+Y after the Edit menu";

    SCOPED_TRACE("a net label on the wire");
    m_session.Key("ctrl+z"); // the part back where it was placed: the wire runs straight again
    EXPECT_TRUE(partAtStart(m_session.Shot("14-undo-again")));
    const POINT onWire{(from.x + to.x) / 2, from.y};
    ASSERT_TRUE(ClickTool(kLabelTool));
    m_session.Click(onWire.x, onWire.y);
    const XWindowInfo nameBox = m_session.WaitForWindow("Name", seconds(5));
    ASSERT_FALSE(nameBox.id.empty()) << "the label tool asks for no name";
    m_session.Shot("14-label-tool");
    // Into its text field (the box's first line).
    m_session.Click(nameBox.rect.left + nameBox.rect.Width() * 3 / 5, nameBox.rect.top + 40);
    m_session.Type("LEDNET");
    m_session.Key("Return");
    EXPECT_TRUE(m_session.WaitGone("Name", seconds(10)));
    // The named label follows the pointer until a click drops it on the wire.
    m_session.Xdotool("mousemove " + std::to_string(onWire.x + 3) + " " + std::to_string(onWire.y) +
                      " sleep 0.2");
    m_session.Click(onWire.x, onWire.y);
    m_session.Shot("14-label-dropped");
    ASSERT_TRUE(ClickTool(kPointerTool));
    m_session.Shot("14-labelled");

    SCOPED_TRACE("File > Exit with unsaved changes asks; Cancel keeps the program");
    m_session.Key("alt+f");
    m_session.Key("x");
    XWindowInfo question;
    ASSERT_TRUE(WaitFor([&] { return !(question = FindMessageBox()).id.empty(); }, seconds(5)))
        << "Exit did not ask about the unsaved changes";
    m_session.Shot("14-exit-asks");
    m_session.Key("Escape");
    EXPECT_TRUE(WaitFor([&] { return FindMessageBox().id.empty(); }, seconds(3)));
    Pause(milliseconds(500));
    EXPECT_TRUE(m_session.Running()) << "Cancel ended the program";

    SCOPED_TRACE("File > Save with the sheet active");
    m_session.Key("alt+f");
    m_session.Key("s");
    Pause(milliseconds(1500));
    m_session.Shot("15-saved");
    const std::vector<SavedSheet> saved = ReadSheets(m_design);
    const SavedSheet core = sheetOf(saved, "CORE_S1");
    const SavedSheet old = sheetOf(original, "CORE_S1");
    EXPECT_EQ(core.nInstances, old.nInstances + 2);
    EXPECT_EQ(core.nWires, old.nWires + 1);
    // The two new parts are the last two instances; a pin of each shares the wire's net.
    ASSERT_GE(core.pinNets.size(), 2u);
    const std::vector<std::string>& pinsOfA = core.pinNets[core.pinNets.size() - 2];
    const std::vector<std::string>& pinsOfB = core.pinNets.back();
    bool bShared = false;
    for (const std::string& net : pinsOfA)
        bShared =
            bShared || (!net.empty() && std::find(pinsOfB.begin(), pinsOfB.end(), net) != pinsOfB.end());
    EXPECT_TRUE(bShared) << "the wire does not connect the two parts in the saved file";
    EXPECT_NE(std::find(core.labels.begin(), core.labels.end(), "LEDNET"), core.labels.end()) << "no label";
    EXPECT_NE(std::find(pinsOfA.begin(), pinsOfA.end(), "LEDNET"), pinsOfA.end())
        << "the label names the net";

    SCOPED_TRACE("print the sheet to a PDF under a chosen name");
    const std::string pdf = m_session.Folder() + "/road-sheet.pdf";
    m_session.Key("ctrl+p");
    ASSERT_FALSE(m_session.WaitForWindow("Print", seconds(5)).id.empty()) << "no print dialog";
    m_session.Key("alt+l"); // Print to file
    m_session.Shot("16-print");
    m_session.Key("Return");
    const XWindowInfo saveBox = m_session.WaitForWindow("Print to File", seconds(5));
    ASSERT_FALSE(saveBox.id.empty()) << "printing to file asks for no name";
    m_session.Shot("17-print-to-file");
    m_session.Key("ctrl+a");
    m_session.Type(pdf);
    m_session.Key("Return");
    ASSERT_TRUE(WaitFor([&] { return std::filesystem::exists(pdf); }, seconds(15)))
        << "no PDF at the chosen name";
    Pause(milliseconds(500));
    const std::string info = RunCommand("pdfinfo '" + pdf + "'");
    int nPages = 0;
    double pageWidth = 0, pageHeight = 0;
    if (size_t at = info.find("Pages:"); at != std::string::npos)
        std::sscanf(info.c_str() + at, "Pages: %d", &nPages);
    if (size_t at = info.find("Page size:"); at != std::string::npos)
        std::sscanf(info.c_str() + at, "Page size: %lf x %lf", &pageWidth, &pageHeight);
    EXPECT_EQ(nPages, 1) << info;
    EXPECT_GT(pageWidth, pageHeight) << "the wide sheet prints across a landscape page: " << info;
    // Page 1 shows the new wire: a long dark run across the band of the page where it lies (no
    // other wire of the sheet runs that low).
    const CGreyImage printed = RasterizePage(pdf, 1, 100, m_session.Folder() + "/page");
    ASSERT_GT(printed.width, 0);
    int nLongest = 0;
    for (int y = printed.height * 62 / 100; y < printed.height * 78 / 100; ++y)
        for (int x = 0, nRun = 0; x < printed.width; ++x) {
            nRun = printed.pixels[static_cast<size_t>(y) * printed.width + x] < 160 ? nRun + 1 : 0;
            nLongest = std::max(nLongest, nRun);
        }
    EXPECT_GT(nLongest, printed.width / 8) << "the printed page does not show the wire";

    SCOPED_TRACE("maximised, File > Exit, and the next start paints at once");
    main = m_session.WaitForWindow("Wiredraw", seconds(2));
    m_session.Click(main.rect.right - 34, main.rect.top + 12); // the caption's maximise button
    ASSERT_TRUE(m_session.WaitForScreen(
        [&](const Screen&) {
            return m_session.WaitForWindow("Wiredraw", milliseconds(0)).rect.Width() >= 1280;
        },
        seconds(3)));
    m_session.Key("alt+f");
    m_session.Key("x");
    ASSERT_TRUE(m_session.WaitForExit(seconds(10))) << "File > Exit did not end the program";
    const auto started = std::chrono::steady_clock::now();
    ASSERT_TRUE(m_session.Start(m_design));
    main = m_session.WaitForWindow("Wiredraw", seconds(5));
    ASSERT_FALSE(main.id.empty());
    // Painted: the active caption runs the screen's width and the menu bar is drawn under it. The
    // program built with the address sanitizer starts several times slower.
#if defined(__SANITIZE_ADDRESS__)
    constexpr auto kPaintWithin = seconds(4);
#else
    constexpr auto kPaintWithin = seconds(1);
#endif
    const bool bPainted = m_session.WaitForScreen(
        [&](const Screen& s) {
            return s.Count(ScreenRect{0, 0, s.width, 20}, kActiveCaption) > s.width * 10;
        },
        kPaintWithin - std::chrono::duration_cast<milliseconds>(std::chrono::steady_clock::now() - started),
        &screen);
    m_session.Shot("03-restart-maximised");

    SCOPED_TRACE("the object list shows the two new parts and their net");
    const std::pair<int, int> relisted = ObjectListLines("18-list-after");
    EXPECT_EQ(relisted.first, listed.first + 2);
    EXPECT_GT(relisted.second, listed.second);
    EXPECT_TRUE(bPainted) << "the maximised main window did not paint in time";
    const ScreenRect before = m_session.WaitForWindow("Wiredraw", milliseconds(0)).rect;
    Pause(milliseconds(500));
    const ScreenRect after = m_session.WaitForWindow("Wiredraw", milliseconds(0)).rect;
    EXPECT_GE(before.Width(), 1280);
    EXPECT_EQ(before.Width(), after.Width()) << "the placement keeps changing";
}

// A block's own sheet opened from the block: IO1 on CORE_S2 selected, Design > Open Selected, and
// the first sheet of the container it stands for is the active sheet (maximised as the one before).
TEST_F(Road, ABlocksSheetOpensFromTheBlock) {
    const XWindowInfo main = StartOn(m_design);
    OpenSheet(main, 141);      // CORE's second sheet
    m_session.Click(624, 541); // the block IO1
    Pause(milliseconds(500));
    EXPECT_TRUE(Maximise("CORE_S2")) << "the sheet is not maximised";
    m_session.Key("alt+d");
    Pause(milliseconds(300));
    m_session.Key("o");
    EXPECT_FALSE(m_session.WaitForWindow("IO_S1", seconds(5)).id.empty()) << "the block's sheet did not open";
    m_session.Shot("block-sheet");
    m_session.Kill();
}

// The same block's sheet opened through the instance: in the instance tree CORE's second sheet
// opens through CORE, and Open Selected on IO1 shows IO_S1 inside IO1, read-only: a Delete there
// leaves the saved design as it was. Back in the container tree, the definition's own IO_S1 opens
// and takes the Delete.
TEST_F(Road, ABlocksSheetOpensReadOnlyThroughItsInstance) {
    const XWindowInfo main = StartOn(m_design);
    ASSERT_FALSE(main.id.empty());
    const PageRecords original = ReadPageRecords(m_design);
    ASSERT_TRUE(original.count("IO_S1/part R10/Name")) << "the sample's block sheet has no R10";
    m_session.Key("alt+d");
    m_session.Key("i"); // Instance Tree
    OpenSheet(main, 141);
    m_session.Click(624, 541); // the block IO1
    Pause(milliseconds(500));
    ASSERT_TRUE(Maximise("CORE : CORE_S2")) << "the sheet is not shown through its instance";
    m_session.Key("alt+d");
    m_session.Key("o"); // Open Selected
    ASSERT_FALSE(m_session.WaitForWindow("IO1 : IO_S1]", seconds(5)).id.empty())
        << "the block's sheet did not open through the block";

    const POINT r10{238, 274};
    const ScreenRect r10Body{219, 266, 260, 283};
    // Selects R10, deletes it and saves; answers how much of R10's body the Delete changed.
    const auto deleteR10AndSave = [&](const std::string& name) {
        m_session.Click(r10.x, r10.y);
        const Screen selected = m_session.Shot(name + "-selected");
        m_session.Key("Delete");
        const Screen deleted = m_session.Shot(name + "-deleted");
        const auto written = std::filesystem::last_write_time(m_design);
        m_session.Key("ctrl+s");
        // Saving a sheet shown inside an instance asks before it saves the whole design.
        if (WaitFor([&] { return QuestionShown(); }, seconds(2)))
            m_session.Key("Return");
        EXPECT_TRUE(
            WaitFor([&] { return std::filesystem::last_write_time(m_design) != written; }, seconds(5)))
            << name << ": not saved";
        Pause(milliseconds(500));
        return ChangedAround(selected, deleted, r10Body);
    };
    SCOPED_TRACE("through the instance");
    EXPECT_LT(deleteR10AndSave("instance-io1"), 10) << "the Delete removed R10 from the screen";
    for (const std::string& c : Differences(original, ReadPageRecords(m_design)))
        ADD_FAILURE() << "the read-only sheet changed the design: " << c;

    SCOPED_TRACE("back in the container tree");
    m_session.Key("alt+w");
    m_session.Key("1"); // the project window
    m_session.Key("alt+d");
    m_session.Key("t"); // Container Tree
    Screen screen;
    const Screen own = Bitmap("tree_4100_own_container.bmp");
    const Screen sheetIcon = Bitmap("tree_4071_item.bmp");
    ASSERT_TRUE(m_session.WaitForScreen([&](const Screen& s) { return s.Find(own, All(s)).left >= 0; },
                                        seconds(5), &screen))
        << "the container tree is not shown";
    ASSERT_TRUE(OpenTreeLine(screen, own));
    ASSERT_TRUE(m_session.WaitForScreen([&](const Screen& s) { return s.Find(sheetIcon, All(s)).left >= 0; },
                                        seconds(5), &screen));
    const ScreenRect first = screen.Find(sheetIcon, All(screen));
    m_session.DoubleClick(first.right + 12, (first.top + first.bottom) / 2 + 18); // CORE_S2, below CORE_S1
    ASSERT_FALSE(m_session.WaitForWindow(" - CORE_S2]", seconds(5)).id.empty())
        << "the container tree did not open the definition's sheet";
    m_session.Click(597, 494); // IO1, the sheet maximised
    m_session.Key("alt+d");
    m_session.Key("o");
    const XWindowInfo definition = m_session.WaitForWindow("IO_S1]", seconds(5));
    ASSERT_FALSE(definition.id.empty());
    EXPECT_EQ(definition.name.find("IO1 :"), std::string::npos) << definition.name;
    EXPECT_GT(deleteR10AndSave("definition-io1"), 20) << "R10 is still drawn";
    const std::vector<std::string> changed = Differences(original, ReadPageRecords(m_design));
    EXPECT_TRUE(std::find(changed.begin(), changed.end(), "IO_S1/part R10/Name: R10 -> (none)") !=
                changed.end())
        << "R10 is still in the saved design";
    for (const std::string& c : changed)
        EXPECT_EQ(c.rfind("IO_S1/", 0), 0u) << "more than IO_S1 changed: " << c;
    m_session.Kill();
}

// A sheet edited as a user edits it, on the sample's CORE_S1 in a window of 1200 x 900 with the
// sheet maximised: the sheet's own menus, two net labels and the net renamed in its dialog, a
// part's value changed in its dialog, three parts' value changed at once, a property added with a
// font and a colour of its own, a zone frame and the go-to sheet's jump to a zone. After each step
// the design is saved and read back through the model: the records show that step's change and
// nothing else, and Undo (where the step makes an undo step) gives back the records before it.
TEST_F(Road, ASheetIsEditedThroughItsDialogsAndEachStepIsSaved) {
    const XWindowInfo main = StartOn(m_design);
    ASSERT_FALSE(main.id.empty());
    OpenSheet(main, 123);
    ASSERT_TRUE(Maximise("CORE_S1")) << "the sheet is not maximised";
    // The palette is moved off the circuit by its caption.
    const ScreenRect palette = Palette();
    ASSERT_FALSE(palette.Empty());
    m_session.Drag(palette.left + 12, palette.top + 4, 1000, 600);
    Pause(milliseconds(300));

    // The places of the sample's circuit in this window.
    const POINT wireV1{127, 240};   // the wire from V1 up to R1
    const POINT labelAt1{150, 224}; // two points on its run to R1
    const POINT labelAt2{185, 224};
    const POINT r1{240, 224}, r2{640, 123}, r3{760, 304}, r4{838, 219};
    const ScreenRect r1Title{205, 200, 245, 212};

    PageRecords records = ReadPageRecords(m_design);
    ASSERT_FALSE(records.empty());
    // Saves and reads the design back: each expected change is there, and every record that
    // changed is an expected one or one of those the step may change too (nets, for a label).
    const auto saveAndCompare = [&](const char* step, const std::vector<std::string>& expected,
                                    const std::vector<std::string>& allowed) {
        SCOPED_TRACE(step);
        m_session.Key("ctrl+s");
        Pause(milliseconds(1200));
        const PageRecords saved = ReadPageRecords(m_design);
        const std::vector<std::string> changed = Differences(records, saved);
        const auto holdsAny = [](const std::string& record, const std::vector<std::string>& texts) {
            return std::any_of(texts.begin(), texts.end(), [&](const std::string& text) {
                return record.find(text) != std::string::npos;
            });
        };
        for (const std::string& want : expected)
            EXPECT_TRUE(std::any_of(changed.begin(), changed.end(),
                                    [&](const std::string& c) { return holdsAny(c, {want}); }))
                << "the saved design lacks " << want;
        for (const std::string& c : changed)
            EXPECT_TRUE(holdsAny(c, expected) || holdsAny(c, allowed)) << "the step changed more: " << c;
        const PageRecords before = records;
        records = saved;
        return before;
    };
    // Ctrl+Z, saved: the records before the step; Ctrl+Y, saved: those after it.
    const auto undoAndRedo = [&](const char* step, const PageRecords& before) {
        SCOPED_TRACE(step);
        const PageRecords after = records;
        m_session.Key("ctrl+z");
        m_session.Key("ctrl+s");
        Pause(milliseconds(1200));
        for (const std::string& c : Differences(before, ReadPageRecords(m_design)))
            ADD_FAILURE() << "Undo did not take back " << c;
        m_session.Key("ctrl+y");
        m_session.Key("ctrl+s");
        Pause(milliseconds(1200));
        for (const std::string& c : Differences(after, ReadPageRecords(m_design)))
            ADD_FAILURE() << "Redo did not bring back " << c;
    };
    // A property edit makes no undo step: Ctrl+Z, saved, leaves the records as they are.
    const auto undoLeaves = [&](const char* step) {
        SCOPED_TRACE(step);
        m_session.Key("ctrl+z");
        m_session.Key("ctrl+s");
        Pause(milliseconds(1200));
        for (const std::string& c : Differences(records, ReadPageRecords(m_design)))
            ADD_FAILURE() << "Undo changed " << c;
    };

    SCOPED_TRACE("the sheet's own menus");
    m_session.Click(700, 700); // the sheet active again
    const Screen before = m_session.Shot("edit-00-sheet");
    for (const char* key : {"alt+p", "alt+d"}) {
        m_session.Key(key);
        const Screen menu = m_session.Shot(std::string("edit-01-menu-") + key);
        EXPECT_GT(ChangedAround(before, menu, ScreenRect{120, 45, 340, 160}), 2000)
            << key << " opens no menu";
        m_session.Key("Escape");
        m_session.Key("Escape");
    }

    SCOPED_TRACE("two net labels on the wire from V1");
    PageRecords beforeStep;
    for (const auto& [at, name, index] :
         {std::tuple{labelAt1, "VIN", "label0"}, std::tuple{labelAt2, "VSRC", "label1"}}) {
        // The tool asks for the name first; the named label follows the pointer to the click.
        ASSERT_TRUE(ClickTool(kLabelTool));
        const XWindowInfo nameBox = m_session.WaitForWindow("Name", seconds(5));
        ASSERT_FALSE(nameBox.id.empty()) << "the label tool asks for no name";
        m_session.Click(at.x, at.y); // behind the dialog: nothing happens
        m_session.Click(nameBox.rect.left + nameBox.rect.Width() * 3 / 5, nameBox.rect.top + 40);
        m_session.Key("End shift+Home");
        m_session.Type(name);
        m_session.Key("Return");
        EXPECT_TRUE(m_session.WaitGone("Name", seconds(10)));
        m_session.Xdotool("mousemove " + std::to_string(at.x + 3) + " " + std::to_string(at.y) +
                          " sleep 0.2");
        m_session.Click(at.x, at.y);
        ASSERT_TRUE(ClickTool(kPointerTool));
        m_session.Shot(std::string("edit-02-label-") + name);
        beforeStep =
            saveAndCompare(name, {std::string(index) + ": (none) -> " + name}, {"-> " + std::string(name)});
    }
    undoAndRedo("the second label", beforeStep);

    SCOPED_TRACE("the net renamed in its dialog (4079)");
    m_session.Click(700, 700); // nothing selected
    m_session.DoubleClick(wireV1.x, wireV1.y);
    ASSERT_FALSE(m_session.WaitForWindow("Connection Name", seconds(5)).id.empty()) << "no connection dialog";
    m_session.Shot("edit-03-net-dialog");
    // A name the connection does not carry is refused with a message; the dialog ends.
    m_session.Type("NOPE");
    m_session.Key("Return");
    ASSERT_FALSE(m_session.WaitForWindow("Properties", seconds(5)).id.empty()) << "the refusal is not shown";
    m_session.Shot("edit-04-net-refused");
    m_session.Key("Return");
    EXPECT_TRUE(m_session.WaitGone("Connection Name", seconds(10)));
    EXPECT_TRUE(m_session.Running());
    saveAndCompare("a refused name", {}, {});
    // The other label's name, from the list.
    std::string netBefore;
    for (const auto& [key, value] : records)
        if (key.find("/net") != std::string::npos && key.rfind("CORE_S1/", 0) == 0 &&
            (value == "VIN" || value == "VSRC"))
            netBefore = value;
    ASSERT_FALSE(netBefore.empty()) << "the labels do not name the net";
    const std::string other = netBefore == "VIN" ? "VSRC" : "VIN";
    m_session.DoubleClick(wireV1.x, wireV1.y);
    ASSERT_FALSE(m_session.WaitForWindow("Connection Name", seconds(5)).id.empty());
    m_session.Type(other); // over the name shown, which starts selected
    m_session.Key("Return");
    EXPECT_TRUE(m_session.WaitGone("Connection Name", seconds(10)));
    m_session.Shot("edit-05-net-renamed");
    saveAndCompare("the net renamed", {"/net: " + netBefore + " -> " + other}, {"-> " + other});
    undoLeaves("the net renamed");

    SCOPED_TRACE("R1's value changed in its dialog (4107)");
    Screen shown = m_session.Shot("edit-06-before-value");
    m_session.Click(700, 700);
    m_session.DoubleClick(r1.x, r1.y);
    ASSERT_FALSE(m_session.WaitForWindow("Instance", seconds(5)).id.empty()) << "no instance dialog";
    m_session.Key("alt+t");
    m_session.Key("End shift+Home");
    m_session.Type("22k");
    m_session.Key("Return");
    EXPECT_TRUE(m_session.WaitGone("Instance", seconds(10)));
    Screen now = m_session.Shot("edit-07-value");
    EXPECT_GT(ChangedAround(shown, now, r1Title), 5) << "the sheet does not show R1's new value";
    saveAndCompare("R1's value", {"part R1/Title: 10k -> 22k"}, {});
    undoLeaves("R1's value");

    SCOPED_TRACE("three parts' value changed in one dialog");
    m_session.Click(700, 700);
    m_session.Click(r1.x, r1.y);
    m_session.Xdotool("keydown ctrl sleep 0.1 mousemove " + std::to_string(r2.x) + " " +
                      std::to_string(r2.y) + " click 1 sleep 0.3 mousemove " + std::to_string(r3.x) + " " +
                      std::to_string(r3.y) + " click 1 sleep 0.2 keyup ctrl");
    Pause(milliseconds(300));
    m_session.Key("alt+e");
    m_session.Key("i"); // Properties...
    const XWindowInfo properties = m_session.WaitForWindow("Properties", seconds(5));
    ASSERT_FALSE(properties.id.empty()) << "no properties dialog for the three";
    now = m_session.Shot("edit-08-three");
    // The rows are sorted by name: Name (the seventh) and Title (the eleventh) are both varied.
    const int nRow = 14, nFirstRow = 335, nValueLeft = 505;
    const auto valueCell = [&](int nIndex) {
        std::vector<uint32_t> cell;
        for (int y = nFirstRow + nIndex * nRow - 5; y < nFirstRow + nIndex * nRow + 5; ++y)
            for (int x = nValueLeft; x < nValueLeft + 60; ++x)
                cell.push_back(now.At(x, y));
        return cell;
    };
    EXPECT_EQ(valueCell(6), valueCell(10)) << "the varied title is not shown as the varied names are";
    m_session.Click(415, nFirstRow + 10 * nRow); // the Title row
    m_session.Click(565, 535);                   // its value
    m_session.Key("End shift+Home");
    m_session.Type("47k");
    m_session.Key("Return");
    m_session.Click(674, 606); // OK
    EXPECT_TRUE(m_session.WaitGone("Properties", seconds(10)));
    m_session.Shot("edit-09-three-changed");
    saveAndCompare("three values",
                   {"part R1/Title: 22k -> 47k", "part R2/Title: 10k -> 47k", "part R3/Title: 10k -> 47k"},
                   {});
    undoLeaves("three values");

    SCOPED_TRACE("a property added in the item editor, with a font and a colour");
    m_session.Click(700, 700);
    shown = m_session.Shot("edit-10-before-property");
    m_session.DoubleClick(r4.x, r4.y);
    ASSERT_FALSE(m_session.WaitForWindow("Instance", seconds(5)).id.empty());
    m_session.Key("alt+p");
    ASSERT_FALSE(m_session.WaitForWindow("Properties", seconds(5)).id.empty()) << "no item editor";
    m_session.Key("alt+n");
    ASSERT_FALSE(m_session.WaitForWindow("New Property", seconds(5)).id.empty());
    m_session.Key("End shift+Home");
    m_session.Type("TOL");
    m_session.Key("Tab");
    m_session.Type("5%");
    m_session.Key("Return");
    EXPECT_TRUE(m_session.WaitGone("New Property", seconds(10)));
    m_session.Key("alt+t");
    ASSERT_FALSE(m_session.WaitForWindow("Text Settings", seconds(5)).id.empty()) << "no text settings";
    m_session.Key("alt+s"); // its own settings
    m_session.Key("alt+f");
    ASSERT_FALSE(m_session.WaitForWindow("Font", seconds(5)).id.empty()) << "no font dialog";
    m_session.Click(564, 410); // Bold
    m_session.Click(686, 438); // 12
    m_session.Key("Return");
    EXPECT_TRUE(m_session.WaitGone("Font", seconds(10)));
    m_session.Click(580, 545); // the colour list
    m_session.Click(575, 591); // red
    m_session.Shot("edit-11-text-settings");
    m_session.Key("Return");
    EXPECT_TRUE(m_session.WaitGone("Text Settings", seconds(10)));
    m_session.Click(674, 606); // the item editor's OK
    EXPECT_TRUE(m_session.WaitGone("Properties", seconds(10)));
    m_session.Key("Return"); // the instance dialog's OK
    EXPECT_TRUE(m_session.WaitGone("Instance", seconds(10)));
    now = m_session.Shot("edit-12-property");
    EXPECT_GT(ChangedAround(shown, now, ScreenRect{r4.x - 60, r4.y - 60, r4.x + 60, r4.y + 60}), 10)
        << "the new property is not shown";
    saveAndCompare("a new property", {"part R4/TOL: (none) -> 5%"}, {});
    undoLeaves("a new property");

    SCOPED_TRACE("a circuit placed from the library browser at the mouse");
    m_session.Click(700, 700);
    m_session.Key("alt+p");
    m_session.Key("f"); // From Library...
    ASSERT_FALSE(m_session.WaitForWindow("Place from Library", seconds(5)).id.empty())
        << "no library browser";
    m_session.Key("alt+n");
    m_session.Type("PULLUP");
    m_session.Shot("edit-13-library");
    m_session.Key("Return");
    EXPECT_TRUE(m_session.WaitGone("Place from Library", seconds(10)));
    shown = m_session.Shot("edit-14-before-placing");
    const POINT drop{450, 600};
    m_session.Xdotool("mousemove " + std::to_string(drop.x - 20) + " " + std::to_string(drop.y - 20) +
                      " sleep 0.2 mousemove " + std::to_string(drop.x) + " " + std::to_string(drop.y) +
                      " sleep 0.3 click 1");
    Pause(milliseconds(500));
    ASSERT_TRUE(ClickTool(kPointerTool));
    m_session.Click(700, 750);
    now = m_session.Shot("edit-15-placed");
    EXPECT_GT(ChangedAround(shown, now, ScreenRect{drop.x - 150, drop.y - 150, drop.x + 150, drop.y + 150}),
              100)
        << "nothing drawn at the mouse";
    // Only new records: the circuit's parts and wires.
    beforeStep = saveAndCompare("the circuit", {"/Name: (none) -> "}, {": (none) -> "});
    undoAndRedo("the circuit", beforeStep);

    SCOPED_TRACE("a zone frame (Design > Zone Frame)");
    m_session.Key("alt+d");
    m_session.Key("z");
    ASSERT_FALSE(m_session.WaitForWindow("Zone Frame", seconds(5)).id.empty()) << "no zone frame dialog";
    m_session.Type("12"); // the column count, outside 1 to 9
    m_session.Key("Return");
    ASSERT_FALSE(m_session.WaitForWindow("Error", seconds(5)).id.empty()) << "12 columns are taken";
    m_session.Key("Return");
    EXPECT_FALSE(m_session.WaitForWindow("Zone Frame", seconds(1)).id.empty())
        << "the refusal closed the dialog";
    m_session.Type("6");
    m_session.Key("Return");
    EXPECT_TRUE(m_session.WaitGone("Zone Frame", seconds(10)));
    now = m_session.Shot("edit-16-zone-frame");
    // The frame's band on the left: its division lines cross it.
    std::vector<int> divisions;
    for (int y = 80; y < 840; ++y)
        if (now.Count(ScreenRect{12, y, 50, y + 1}, kSelected) > 30 &&
            (divisions.empty() || divisions.back() < y - 2))
            divisions.push_back(y);
    EXPECT_GE(divisions.size(), 3u) << "no zone frame drawn";
    // The frame belongs to the sheet's view, not to the design's records.
    saveAndCompare("a zone frame", {}, {});

    SCOPED_TRACE("the go-to sheet (Ctrl+G) jumps to zone E2");
    m_session.Click(500, 650);
    m_session.Key("ctrl+g");
    const XWindowInfo gotoSheet = m_session.WaitForWindow("Go To Position", seconds(5));
    ASSERT_FALSE(gotoSheet.id.empty()) << "Ctrl+G shows no go-to sheet";
    m_session.Click(541, 359); // its Zone tab
    m_session.Key("alt+c");
    m_session.Type("E");
    m_session.Key("alt+r");
    m_session.Type("2");
    m_session.Shot("edit-17-goto");
    m_session.Key("Return");
    EXPECT_TRUE(m_session.WaitGone("Go To Position", seconds(10)));
    Pause(milliseconds(500));
    now = m_session.Shot("edit-18-goto-done");
    int x = 0, y = 0;
    ASSERT_TRUE(m_session.Pointer(x, y));
    // Rows count down to 1 at the bottom and columns run A to F: below the pointer one division
    // line of the rows lies before the frame's inner border, right of it one of the columns.
    std::vector<int> rows, columns;
    for (int j = 80; j < 850; ++j)
        if (now.Count(ScreenRect{12, j, 50, j + 1}, kSelected) > 30 && (rows.empty() || rows.back() < j - 2))
            rows.push_back(j);
    for (int i = 60; i < 1110; ++i)
        if (now.Count(ScreenRect{i, 0, i + 1, 850}, kSelected) > 30 &&
            (columns.empty() || columns.back() < i - 2))
            columns.push_back(i);
    EXPECT_EQ(std::count_if(rows.begin(), rows.end(), [&](int j) { return j > y; }), 1) << "not row 2: " << y;
    EXPECT_EQ(std::count_if(columns.begin(), columns.end(), [&](int i) { return i > x; }), 2)
        << "not column E: " << x;

    SCOPED_TRACE("the saved design reopens as it was saved");
    m_session.Key("alt+f");
    m_session.Key("x");
    // The message log of the refused name asks to be saved; the design does not.
    if (WaitFor([&] { return QuestionShown(); }, seconds(2))) {
        m_session.Shot("edit-19-exit-asks");
        m_session.Key("n");
    }
    ASSERT_TRUE(m_session.WaitForExit(seconds(10))) << "File > Exit did not end the program";
    EXPECT_TRUE(Differences(records, ReadPageRecords(m_design)).empty());
    // Started again, the sheet shows the values saved (R3's title, where the first screenshot
    // showed 10k).
    const XWindowInfo again = StartOn(m_design);
    ASSERT_FALSE(again.id.empty());
    OpenSheet(again, 123);
    ASSERT_TRUE(Maximise("CORE_S1"));
    Pause(milliseconds(500));
    now = m_session.Shot("edit-20-reopened");
    EXPECT_GT(ChangedAround(before, now, ScreenRect{r3.x - 25, r3.y - 22, r3.x + 10, r3.y - 10}), 5)
        << "the reopened sheet shows R3's old value";
    m_session.Kill();
}

// Missing, garbage, truncated and empty files: each start shows its own message box, without the
// splash, and the program goes on with its main window once the box is answered.
TEST_F(Road, BadFilesEachGiveTheirMessageAndTheProgramGoesOn) {
    const std::string garbage = m_session.Folder() + "/garbage.wdp";
    const std::string truncated = m_session.Folder() + "/truncated.wdp";
    const std::string empty = m_session.Folder() + "/empty.wdp";
    std::ofstream(garbage) << "This is not a design file at all, only text.\n";
    {
        std::ifstream in(m_design, std::ios::binary);
        std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        std::ofstream(truncated, std::ios::binary) << bytes.substr(0, bytes.size() / 3);
    }
    std::ofstream{empty};
    const std::string files[] = {m_session.Folder() + "/missing.wdp", garbage, truncated, empty};
    std::vector<std::vector<uint32_t>> boxes;
    for (const std::string& file : files) {
        SCOPED_TRACE(file);
        ASSERT_TRUE(m_session.Start(file));
        XWindowInfo box;
        ASSERT_TRUE(WaitFor([&] { return !(box = FindMessageBox()).id.empty(); }, seconds(10)));
        ASSERT_FALSE(box.id.empty()) << "no message box under the program's caption";
        const Screen screen = m_session.Shot("bad-" + std::filesystem::path(file).stem().string());
        for (const XWindowInfo& window : m_session.Windows())
            EXPECT_TRUE(!window.name.empty() || window.rect.Width() >= 1280)
                << "a window without a name (the splash) is left";
        // The box's text: the band below its caption, as pixels.
        std::vector<uint32_t> text;
        for (int y = box.rect.top + 30; y < box.rect.bottom - 40; ++y)
            for (int x = box.rect.left; x < box.rect.right; ++x)
                text.push_back(screen.At(x, y));
        for (const std::vector<uint32_t>& other : boxes)
            EXPECT_NE(text, other) << "two files gave the same message";
        boxes.push_back(text);
        m_session.Key("Return");
        EXPECT_TRUE(WaitFor([&] { return FindMessageBox().id.empty(); }, seconds(3))) << "the box stays";
        const XWindowInfo main = m_session.WaitForWindow("Wiredraw", seconds(3));
        ASSERT_FALSE(main.id.empty());
        EXPECT_GE(main.rect.Width(), 400) << "the main window goes on";
        EXPECT_TRUE(m_session.Running());
        m_session.Key("alt+f");
        m_session.Key("x");
        EXPECT_TRUE(m_session.WaitForExit(seconds(10)));
    }
}

} // namespace
} // namespace wd::test
