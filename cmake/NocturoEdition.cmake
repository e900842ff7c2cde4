# The edition this build of the program runs as, and its variant flag. The program's start-up
# takes them unless NOCTURO_EDITION names another edition letter.
set(NC_EDITION "l" CACHE STRING "Edition letter of this build (k y p d s t l i g a)")
set(NC_EDITION_LETTERS k y p d s t l i g a)
set_property(CACHE NC_EDITION PROPERTY STRINGS ${NC_EDITION_LETTERS})
option(NC_EDITION_VARIANT "Build the edition's variant (e) instead of its standard form (c)" OFF)

# Each edition's string list, in the order of NC_EDITION_LETTERS.
set(NC_EDITION_STRING_LISTS 5010 5011 5012 5013 5014 5015 5016 5017 5018 5023)
list(FIND NC_EDITION_LETTERS "${NC_EDITION}" nc_edition_index)
if(nc_edition_index LESS 0)
    message(FATAL_ERROR "NC_EDITION must be one of ${NC_EDITION_LETTERS}, not '${NC_EDITION}'")
endif()
list(GET NC_EDITION_STRING_LISTS ${nc_edition_index} NC_EDITION_STRING_LIST)
if(NC_EDITION_VARIANT)
    set(NC_EDITION_VARIANT_VALUE 1)
else()
    set(NC_EDITION_VARIANT_VALUE 0)
endif()
