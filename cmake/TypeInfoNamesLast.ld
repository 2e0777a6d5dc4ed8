/* The names of C++ types (typeinfo names, one per class and per lambda held in a std::function: about
   430 KB) in a section of their own after the other read-only data. A start reads few of them, and
   among the rest they spread the tables and strings it does read over twice as many pages. */
SECTIONS
{
  .rodata.typenames : { *(.rodata._ZTS*) }
}
INSERT AFTER .rodata;
