/* Writes a compound file through libgsf, for the reader tests:
 *   ole_gsf_writer OUT SECTORSIZE [dir/]name:size:seed ...
 * Entries of one storage must follow each other. The bytes are those of the tests' Pattern(). */
#include <gsf/gsf-outfile-msole.h>
#include <gsf/gsf-outfile.h>
#include <gsf/gsf-output-stdio.h>
#include <gsf/gsf-utils.h>
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

/* A linear congruential generator that relies on unsigned arithmetic wrapping at 32 bits.
   Constants and shift must stay equal to those of Pattern(), or the byte comparisons in the tests
   fail. */
static void pattern(uint8_t* out, size_t size, uint32_t seed) {
    uint32_t x = seed * 2654435761u + 12345u;
    for (size_t i = 0; i < size; ++i) {
        x = x * 1103515245u + 12345u;
        out[i] = (uint8_t)(x >> 24);
    }
}

int main(int argc, char** argv) {
    if (argc < 3)
        return 2;
    gsf_init();
    GError* err = NULL;
    GsfOutput* file = gsf_output_stdio_new(argv[1], &err);
    if (!file)
        return 1;
    GsfOutfile* ole = gsf_outfile_msole_new_full(file, (guint)atoi(argv[2]), 64);
    g_object_unref(file);
    GsfOutfile* dir = NULL;
    char dirName[256] = "";
    for (int i = 3; i < argc; ++i) {
        char entry[256];
        snprintf(entry, sizeof entry, "%s", argv[i]);
        char* colon = strchr(entry, ':');
        if (!colon)
            return 2;
        *colon = 0;
        /* strtoul moves colon on to the second colon, from which the next line reads the seed:
           "delta:4095:4" gives size 4095 and seed 4. */
        size_t size = strtoul(colon + 1, &colon, 10);
        uint32_t seed = (uint32_t)strtoul(colon + 1, NULL, 10);
        char* slash = strchr(entry, '/');
        GsfOutfile* parent = ole;
        const char* name = entry;
        if (slash) {
            *slash = 0;
            name = slash + 1;
            /* The open directory is reused while the prefix stays the same. A new prefix closes it
               first, so coming back to an earlier name would create a second child of that name. */
            if (!dir || strcmp(dirName, entry) != 0) {
                if (dir) {
                    gsf_output_close(GSF_OUTPUT(dir));
                    g_object_unref(dir);
                }
                dir = GSF_OUTFILE(gsf_outfile_new_child(ole, entry, TRUE));
                snprintf(dirName, sizeof dirName, "%s", entry);
            }
            parent = dir;
        }
        GsfOutput* child = gsf_outfile_new_child(parent, name, FALSE);
        /* malloc(0) may return NULL, so an empty entry still asks for one byte. */
        uint8_t* data = malloc(size ? size : 1);
        pattern(data, size, seed);
        if (size)
            gsf_output_write(child, size, data);
        free(data);
        gsf_output_close(child);
        g_object_unref(child);
    }
    /* The loop closes a directory only when another one begins, so the last is still open here and
       must be closed before the container. */
    if (dir) {
        gsf_output_close(GSF_OUTPUT(dir));
        g_object_unref(dir);
    }
    gsf_output_close(GSF_OUTPUT(ole));
    g_object_unref(ole);
    gsf_shutdown();
    return 0;
}
