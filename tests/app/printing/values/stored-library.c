#include "MorvekVariant.h"

#include <string.h>

int32_t NotAFunction = 1;

int32_t Sum(MorvekVariant params, int32_t* error)
{
    int32_t sum = 0;
    if (params.type != MORVEK_ARRAY)
        *error = MORVEK_WRONG_PARAMETER_COUNT;
    for (int32_t i = 0; i < params.count && !*error; ++i)
        sum += params.items[i].type == MORVEK_ARRAY ? Sum(params.items[i], error) : params.items[i].integer;
    return sum;
}

int32_t TypeOf(MorvekVariant params, int32_t* error)
{
    return params.type;
}

int32_t Calls(MorvekVariant params, int32_t* error)
{
    static int32_t calls;
    return ++calls;
}

double Half(MorvekVariant params, int32_t* error)
{
    return params.real / 2;
}

int32_t Echo(MorvekVariant params, char16_t* buffer, int32_t length, int32_t* error)
{
    if (params.type != MORVEK_TEXT)
        *error = 7;
    else if (buffer)
        memcpy(buffer, params.text, length * sizeof *buffer);
    return params.count + 1;
}
