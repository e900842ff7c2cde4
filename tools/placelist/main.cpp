// placelist <cities.compiled> <output file>: writes the Earth's place list from a city list in
// GLib's serialised form (type a(sssssssudd): id, name, admin-1 code, admin-1 name, country
// code, country name, zone, population, latitude, longitude). Stops at the first bad entry and
// writes nothing then.

#include "tools/placelist/PlaceList.h"

#include <glib.h>

#include <clocale>
#include <cstdio>
#include <fstream>

int main(int argc, char** argv)
{
    std::setlocale(LC_ALL, "C");
    if (argc != 3) {
        std::fprintf(stderr, "usage: placelist <cities.compiled> <output file>\n");
        return 2;
    }
    gchar* data = nullptr;
    gsize length = 0;
    GError* error = nullptr;
    if (!g_file_get_contents(argv[1], &data, &length, &error)) {
        std::fprintf(stderr, "placelist: %s\n", error->message);
        return 1;
    }
    GVariant* list = g_variant_new_from_data(G_VARIANT_TYPE("a(sssssssudd)"), data, length,
                                             FALSE, g_free, data);
    if (!g_variant_is_normal_form(list)) {
        std::fprintf(stderr, "placelist: %s is not a city list\n", argv[1]);
        return 1;
    }
    std::vector<placelist::SCity> cities;
    const gsize count = g_variant_n_children(list);
    for (gsize i = 0; i < count; ++i) {
        const gchar *id, *name, *adminCode, *adminName, *countryCode, *countryName, *zone;
        guint32 population = 0;
        gdouble latitude = 0.0, longitude = 0.0;
        g_variant_get_child(list, i, "(&s&s&s&s&s&s&sudd)", &id, &name, &adminCode, &adminName,
                            &countryCode, &countryName, &zone, &population, &latitude,
                            &longitude);
        cities.push_back({name, adminName, countryName, zone, population, latitude, longitude});
    }
    placelist::SortByPopulation(cities);
    std::string text;
    for (size_t i = 0; i < cities.size(); ++i) {
        std::string line, problem;
        if (!placelist::FormatPlaceLine(cities[i], line, problem)) {
            std::fprintf(stderr, "placelist: entry %zu (%s): %s\n", i + 1,
                         cities[i].name.c_str(), problem.c_str());
            return 1;
        }
        text += line;
    }
    g_variant_unref(list);
    const std::string partial = std::string(argv[2]) + ".part";
    {
        std::ofstream out(partial, std::ios::binary);
        out << text;
        if (!out) {
            std::fprintf(stderr, "placelist: cannot write %s\n", partial.c_str());
            return 1;
        }
    }
    if (std::rename(partial.c_str(), argv[2]) != 0) {
        std::fprintf(stderr, "placelist: cannot write %s\n", argv[2]);
        return 1;
    }
    return 0;
}
