// libzip, loaded when the first package is opened or written (on the worker that opens the
// first activation's packages): it and the compression and cryptography libraries it pulls
// in are not loaded before the main window is mapped.
#include "platform/LazyLibrary.h"

#include <zip.h>

namespace {
// Constant-initialised, so the object is usable even by code that runs during the start-up of
// other static objects.
constinit TLazyLibrary zipLibrary("libzip.so.4", "The ZIP library");
} // namespace

extern "C" {

// The functions here have the names and C linkage that zip.h declares, so ordinary libzip calls in
// the program arrive here and are forwarded. Signatures must match the header exactly. The bodies
// have no return statement, so the macro has to supply the result. When closing fails, the archive
// stays open and still has to be released with zip_discard.
int zip_close(zip_t *archive)
{
    PARDEX_LAZY_CALL(zipLibrary, zip_close, archive);
}

// The answer comes from the library loaded at run time, not from the header the program was built
// with.
int zip_compression_method_supported(zip_int32_t method, int compress)
{
    PARDEX_LAZY_CALL(zipLibrary, zip_compression_method_supported, method, compress);
}

// Releases the archive without writing its changes, so it must not be used after this call.
void zip_discard(zip_t *archive)
{
    PARDEX_LAZY_CALL(zipLibrary, zip_discard, archive);
}

int zip_encryption_method_supported(zip_uint16_t method, int encode)
{
    PARDEX_LAZY_CALL(zipLibrary, zip_encryption_method_supported, method, encode);
}

void zip_error_fini(zip_error_t *error)
{
    PARDEX_LAZY_CALL(zipLibrary, zip_error_fini, error);
}

void zip_error_init(zip_error_t *error)
{
    PARDEX_LAZY_CALL(zipLibrary, zip_error_init, error);
}

// Makes an error object from a bare code, such as the one zip_open stores, so that
// zip_error_strerror can word it.
void zip_error_init_with_code(zip_error_t *error, int code)
{
    PARDEX_LAZY_CALL(zipLibrary, zip_error_init_with_code, error, code);
}

void zip_error_set(zip_error_t *error, int zipError, int systemError)
{
    PARDEX_LAZY_CALL(zipLibrary, zip_error_set, error, zipError, systemError);
}

// The text belongs to the error object and must be copied if it is needed after zip_error_fini.
const char *zip_error_strerror(zip_error_t *error)
{
    PARDEX_LAZY_CALL(zipLibrary, zip_error_strerror, error);
}

// Serves a source callback that has to report its error: it writes two ints, the libzip code and
// the system code, so the buffer must hold both.
zip_int64_t zip_error_to_data(const zip_error_t *error, void *data, zip_uint64_t length)
{
    PARDEX_LAZY_CALL(zipLibrary, zip_error_to_data, error, data, length);
}

int zip_fclose(zip_file_t *file)
{
    PARDEX_LAZY_CALL(zipLibrary, zip_fclose, file);
}

// On success the archive takes over the source, and the caller must not free it. On failure (-1)
// the caller still owns it and releases it with zip_source_free.
zip_int64_t zip_file_add(zip_t *archive, const char *name, zip_source_t *source, zip_flags_t flags)
{
    PARDEX_LAZY_CALL(zipLibrary, zip_file_add, archive, name, source, flags);
}

int zip_file_set_encryption(zip_t *archive, zip_uint64_t index, zip_uint16_t method,
                            const char *password)
{
    PARDEX_LAZY_CALL(zipLibrary, zip_file_set_encryption, archive, index, method, password);
}

const char *zip_file_strerror(zip_file_t *file)
{
    PARDEX_LAZY_CALL(zipLibrary, zip_file_strerror, file);
}

zip_file_t *zip_fopen_index(zip_t *archive, zip_uint64_t index, zip_flags_t flags)
{
    PARDEX_LAZY_CALL(zipLibrary, zip_fopen_index, archive, index, flags);
}

// Returns the number of bytes read, 0 at the end of the entry and -1 on failure, so the result
// must be checked before the buffer is used.
zip_int64_t zip_fread(zip_file_t *file, void *buffer, zip_uint64_t length)
{
    PARDEX_LAZY_CALL(zipLibrary, zip_fread, file, buffer, length);
}

const char *zip_get_name(zip_t *archive, zip_uint64_t index, zip_flags_t flags)
{
    PARDEX_LAZY_CALL(zipLibrary, zip_get_name, archive, index, flags);
}

zip_int64_t zip_get_num_entries(zip_t *archive, zip_flags_t flags)
{
    PARDEX_LAZY_CALL(zipLibrary, zip_get_num_entries, archive, flags);
}

zip_int64_t zip_name_locate(zip_t *archive, const char *name, zip_flags_t flags)
{
    PARDEX_LAZY_CALL(zipLibrary, zip_name_locate, archive, name, flags);
}

zip_t *zip_open(const char *path, int flags, int *error)
{
    PARDEX_LAZY_CALL(zipLibrary, zip_open, path, flags, error);
}

int zip_set_default_password(zip_t *archive, const char *password)
{
    PARDEX_LAZY_CALL(zipLibrary, zip_set_default_password, archive, password);
}

int zip_set_file_compression(zip_t *archive, zip_uint64_t index, zip_int32_t method,
                             zip_uint32_t level)
{
    PARDEX_LAZY_CALL(zipLibrary, zip_set_file_compression, archive, index, method, level);
}

// The data is not copied: it must stay valid until the archive has been closed or discarded. With
// freeWhenDone set, libzip releases it with free, so it must come from malloc.
zip_source_t *zip_source_buffer(zip_t *archive, const void *data, zip_uint64_t length,
                                int freeWhenDone)
{
    PARDEX_LAZY_CALL(zipLibrary, zip_source_buffer, archive, data, length, freeWhenDone);
}

void zip_source_free(zip_source_t *source)
{
    PARDEX_LAZY_CALL(zipLibrary, zip_source_free, source);
}

// The callback may run as late as zip_close, so userdata has to live as long as the source does.
zip_source_t *zip_source_function(zip_t *archive, zip_source_callback callback, void *userdata)
{
    PARDEX_LAZY_CALL(zipLibrary, zip_source_function, archive, callback, userdata);
}

int zip_stat_index(zip_t *archive, zip_uint64_t index, zip_flags_t flags, zip_stat_t *stat)
{
    PARDEX_LAZY_CALL(zipLibrary, zip_stat_index, archive, index, flags, stat);
}

void zip_stat_init(zip_stat_t *stat)
{
    PARDEX_LAZY_CALL(zipLibrary, zip_stat_init, stat);
}

const char *zip_strerror(zip_t *archive)
{
    PARDEX_LAZY_CALL(zipLibrary, zip_strerror, archive);
}

} // extern "C"
