// Linked into the programs of sanitizer builds only. Shared objects are never
// unloaded, so a leak inside a graphics or audio driver that was opened at run
// time still names the driver at exit, and the leak suppressions can match it.
int dlclose(void* handle) {
    (void)handle;
    return 0;
}
