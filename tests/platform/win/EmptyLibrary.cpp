// A library that loads but has none of the functions asked of it.
extern "C" int emptyLibraryHasNothing() { return 0; }
