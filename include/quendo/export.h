/* QUENDO_API marks what the shared library exports: the C entry and the
 * public C++ API. Everything else in the library is built with hidden
 * visibility and cannot be reached, or depended upon, from outside. */
#ifndef QUENDO_EXPORT_H
#define QUENDO_EXPORT_H

#if defined(_WIN32)
#if defined(QUENDO_BUILDING_LIBRARY)
#define QUENDO_API __declspec(dllexport)
#else
#define QUENDO_API __declspec(dllimport)
#endif
#else
#define QUENDO_API __attribute__((visibility("default")))
#endif

#endif /* QUENDO_EXPORT_H */
