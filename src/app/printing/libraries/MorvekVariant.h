/* What a library that is stored in the database needs in order to be called from scripts. Plain C.
 *
 * Export each function in one of these three forms:
 *
 *     int32_t f(MorvekVariant params, int32_t* error);
 *     double  f(MorvekVariant params, int32_t* error);
 *     int32_t f(MorvekVariant params, char16_t* buffer, int32_t length, int32_t* error);
 *
 * The last is called twice: with a null buffer, to return the length of its text with the terminating zero, and then
 * with a buffer of that length, to fill it. `params` and all it points at belong to the caller and last for the call.
 */
#pragma once

#include <stdint.h>
#include <uchar.h>

/* `*error` is MORVEK_OK before every call; any value but these two is "an unknown error". */
enum { MORVEK_OK = 0, MORVEK_WRONG_PARAMETER_COUNT = 1 };

enum {
    MORVEK_EMPTY = 0,
    MORVEK_NULL = 1,
    MORVEK_INTEGER = 3,    /* `integer` */
    MORVEK_DOUBLE = 5,     /* `real` */
    MORVEK_DATE = 7,       /* `real`: days since 30.12.1899 */
    MORVEK_TEXT = 8,       /* `text`: `count` UTF-16 characters and a zero */
    MORVEK_BOOLEAN = 11,   /* `integer`: -1 or 0 */
    MORVEK_ARRAY = 0x200C, /* `items`: `count` of them */
};

typedef struct MorvekVariant {
    int32_t type;
    int32_t count;
    union {
        int64_t integer;
        double real;
        const char16_t* text;
        const struct MorvekVariant* items;
    };
} MorvekVariant;
