#include "imaging/Registration.h"

#include "imaging/codecs/BitStreamRegistry.h"
#include "imaging/codecs/BitStreamUnpacked.h"

void kuvRegisterImaging()
{
    static const CBitstreamReg codecs[] = {
        {tcNone, "Unpacked", CreateBitStream<TBitStreamUnpacked>},
    };
}
