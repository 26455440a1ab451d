/*
 * Prefers a nonzero password, else lets the request handler replace the default.
 */
#include "imaging/core/kuvSettings.h"

int32_t kuvUpdatedPassword(TGraphic* sender, int32_t password)
{
    if (password != 0)
        return password;
    password = TkuvImageDefaults.Password;
    if (kuvOnPasswordRequest)
        kuvOnPasswordRequest(sender, password);
    return password;
}
