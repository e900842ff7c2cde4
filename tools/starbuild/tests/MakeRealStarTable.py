#!/usr/bin/python3
# Makes the table of rigorous places of a few bright stars 50 years either side of J2000 that
# StarBuildTest.cpp compares the built records with: the stars.dat values of Debian kstars-data
# moved by erfa's pmsafe (python3-erfa), radial velocity 0. Run: MakeRealStarTable.py [stars.dat]
import math
import sys

import erfa

path = sys.argv[1] if len(sys.argv) > 1 else "/usr/share/kstars/stars.dat"
wanted = {"Sirius": None, "Vega": None, "Polaris": None}
for line in open(path, encoding="latin-1"):
    if line.startswith("#") or "," not in line:
        continue
    name = line.rstrip("\n").split(",")[-1].strip()
    if name in wanted and wanted[name] is None:
        wanted[name] = line
mas = math.pi / 180 / 3600000
for name, line in wanted.items():
    ra = (int(line[0:2]) + int(line[2:4]) / 60 + float(line[4:9]) / 3600) * 15 * math.pi / 180
    sign = -1 if line[10] == "-" else 1
    dec = sign * (int(line[11:13]) + int(line[13:15]) / 60 + float(line[15:19]) / 3600) * math.pi / 180
    pmra, pmdec, plx = float(line[20:29]), float(line[29:38]), float(line[38:45])
    for years in (50, -50):
        ra2, dec2, *_ = erfa.pmsafe(ra, dec, pmra * mas / math.cos(dec), pmdec * mas, plx / 1000, 0.0,
                                    2451545.0, 0.0, 2451545.0 + years * 365.25, 0.0)
        print('    {"%s", %+.1f, %.9f, %.9f},' % (name, years / 100, math.degrees(ra2), math.degrees(dec2)))
