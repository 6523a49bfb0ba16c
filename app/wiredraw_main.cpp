// The wiredraw program: the editor's application object and the class library's start.
#include "app/design_app.h"

#include <clocale>

namespace {

CDesignApp theApp;

} // namespace

int main(int argc, char** argv) {
    std::setlocale(LC_ALL, "C");
    return AfxWinMain(argc, argv);
}
