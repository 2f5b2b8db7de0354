/* The second file that includes characters.h: its own copy of both pictures. */
#include <string.h>

#include "characters.h"

int coinholdsitspicture(void);

int coinholdsitspicture(void)
{
    const unsigned char coinbytes[] = {0xfe, 0xef};
    return COIN_WIDTH == 2 && COIN_HEIGHT == 2 && sizeof coin == sizeof coinbytes &&
           memcmp(coin, coinbytes, sizeof coin) == 0 && sizeof hero == 3;
}
