// The wrong include is on line 3.
#include "low/Low.h"
#include "high/High.h"
  #  include <sys/stat.h>
