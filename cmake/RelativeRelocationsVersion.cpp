// lld 14 packs relative relocations (DT_RELR) but does not record the C library's version that
// announces support for them, and glibc refuses to load such an executable; a reference to that
// version's own symbol records it. The symbol is absolute and weak here: nothing reads it, and the
// reference is kept from the link's removal of unreferenced sections.
extern "C" char GLIBC_ABI_DT_RELR __attribute__((weak));
__attribute__((used, retain)) void* const veltoRelativeRelocationsVersion = &GLIBC_ABI_DT_RELR;
