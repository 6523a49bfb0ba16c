// A shared library that is no export module: it holds none of the entry points.
extern "C" __attribute__((visibility("default"))) int WdSomethingElse() {
    return 1;
}
