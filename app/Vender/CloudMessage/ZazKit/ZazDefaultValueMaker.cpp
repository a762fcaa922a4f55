/*
 * Creates the one maker on first use; the language makes initialisation of the local static
 * thread-safe.
 */
#include "ZazDefaultValueMaker.h"

namespace kvr {

ZazDefaultValueMaker& ZazDefaultValueMaker::sharedMaker()
{
    static ZazDefaultValueMaker maker;
    return maker;
}

} // namespace kvr
