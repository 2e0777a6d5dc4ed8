// The store's SQLite comes from the system's archive, built with its full-text search (FTS3, FTS5)
// and R-tree extensions, whose registration runs at every open and would put their code (some
// 330 KB) beside a start's. The store uses none of them: these stand in for their registration,
// so that the link leaves the extensions out, as a build of SQLite without them would.
struct sqlite3;

extern "C" {
int sqlite3Fts3Init(sqlite3*)
{
    return 0;
}
int sqlite3Fts5Init(sqlite3*)
{
    return 0;
}
int sqlite3RtreeInit(sqlite3*)
{
    return 0;
}
}
