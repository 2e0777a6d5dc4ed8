/* The exception tables (550 KB), which a start never reads (it throws nothing), at the end of the
   read-only data rather than between the loader's relocations and the constants that a start
   reads: pages next to the ones read are mapped with them, some 100 KB of these tables there. */
SECTIONS
{
  .gcc_except_table : { *(.gcc_except_table .gcc_except_table.*) }
}
INSERT AFTER .eh_frame;
