// The exchange library's first unit; the file classification replaces it.
namespace wd_exchange {
int LibraryLinked() {
    return 1;
}
} // namespace wd_exchange
