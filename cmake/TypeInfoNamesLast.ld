/* The names of C++ types (typeinfo names: 480 KB) in a section of their own after the other
   read-only data, so that the tables and strings a start reads lie together. First come the names
   that a start reads: the class names that key registries (`std::type_index` of view styles and
   area commands) and that actions, operations and controllers give (`typeid().name()`); then the
   other classes' names (`dynamic_cast` may compare some); those of local types, most of them lambdas
   a std::function holds, come last: only `target_type()` would read one. */
SECTIONS
{
  .rodata.typenames : {
    *(.rodata._ZTS*ViewStyles .rodata._ZTS*Commands .rodata._ZTS*Controller .rodata._ZTS*Action .rodata._ZTS*Operation)
    *(.rodata._ZTS[!Z]*) *(.rodata._ZTSZ*)
  }
}
INSERT AFTER .rodata;
