/* The names of C++ types (typeinfo names: 480 KB) in a section of their own after the other
   read-only data, so that the tables and strings a start reads lie together. The names of classes
   come first: `typeid(...).name()`, `std::type_index` and `dynamic_cast` read some of them. Those of
   local types, most of them lambdas a std::function holds, come last: only `target_type()` would
   read one. */
SECTIONS
{
  .rodata.typenames : { *(.rodata._ZTS[!Z]*) *(.rodata._ZTSZ*) }
}
INSERT AFTER .rodata;
