/* QUENDO: analysis engine for flexible retaining walls. C entry point.
 *
 * The host writes NAMES.dat and the input data file into the current
 * directory, calls IQUENDO with the two agreed values and then reads the
 * output report, the plot-data file and the monitor file.
 *
 * IQUENDO is not re-entrant: concurrent calls from several threads of a host
 * run one after the other. It never throws and never ends the process.
 */
#ifndef QUENDO_QUENDO_H
#define QUENDO_QUENDO_H

#include <stdint.h>

#include "quendo/export.h"

/* The callee-cleans convention exists only on 32-bit Windows; everywhere else
 * the platform's C convention is used. */
#if defined(_WIN32) && defined(_M_IX86)
#define QUENDO_CALL __stdcall
#elif defined(_WIN32) && defined(__i386__)
#define QUENDO_CALL __attribute__((stdcall))
#else
#define QUENDO_CALL
#endif

/* The two values a host passes to IQUENDO; any other pair is refused. */
#define QUENDO_AGREED_FIRST 1957
#define QUENDO_AGREED_SECOND 4410

/* Results of IQUENDO. */
#define QUENDO_STATUS_RUN 0               /* the run took place; see its report (input errors included) */
#define QUENDO_STATUS_WRONG_ARGS 1        /* arguments not the agreed values; nothing touched */
#define QUENDO_STATUS_STOPPED 2           /* the run ended with a stop; files flushed and closed */
#define QUENDO_STATUS_WRITE_FAILED 3      /* a run file could not be fully written (disk full, size
                                             limit); the files are incomplete */
#define QUENDO_STATUS_FILES_NOT_OPENED 4  /* NAMES.dat, the input or an output could not be opened, or
                                             an output names the input or another output; nothing
                                             written */
#define QUENDO_STATUS_IN_USE 5            /* another run holds the directory; nothing touched */
#define QUENDO_STATUS_INTERNAL_ERROR 6    /* a fault of the engine, not of the input; files closed */

#ifdef __cplusplus
extern "C" {
#endif

QUENDO_API int32_t QUENDO_CALL IQUENDO(int32_t first, int32_t second);

#ifdef __cplusplus
}
#endif

#endif /* QUENDO_QUENDO_H */
