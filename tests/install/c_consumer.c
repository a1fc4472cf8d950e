/* The C entry through pkg-config: a call with values other than the agreed
 * ones is refused without touching anything. */
#include <quendo/quendo.h>
#include <stdio.h>

int main(void) {
  int32_t status = IQUENDO(QUENDO_AGREED_FIRST + 1, QUENDO_AGREED_SECOND);
  printf("IQUENDO refused: %d\n", (int)status);
  return status == QUENDO_STATUS_WRONG_ARGS ? 0 : 1;
}
