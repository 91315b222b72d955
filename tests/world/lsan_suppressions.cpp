// fontconfig keeps its configuration and caches until the process ends; the data load's
// opening texture step makes a glyph page through it. That is not a leak of the game.
extern "C" const char* __lsan_default_suppressions();
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig\n"; }
