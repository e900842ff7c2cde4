#!/usr/bin/python3
"""Writes the DE405 reference table of the body tests (bodies/tests/data/de405_reference.txt).

Run once by hand, not by the build or CI. Needs Debian's python3-casacore, python3-erfa,
python3-numpy and casacore-data-jpl-de405 (the JPL DE405 ephemeris, public domain, as a casacore
table covering 1959 Dec 10 to 2060 Jan 30).

For dates spread over 1960-2059 (TT = TDB) it writes, for an observer at the Earth's centre:
- the geocentric astrometric position (light time, no aberration, no deflection) of the Sun,
  Mercury, Venus, Mars, Jupiter, Saturn, Uranus, Neptune and Pluto in the true equator and
  equinox of date (IAU 1976/1980 precession-nutation, erfa.pnm80), AU;
- the Moon's position relative to the Earth's centre at the light-time corrected instant, same
  frame;
- Pluto's geometric heliocentric position in the ecliptic and equinox of J2000.0, AU.
"""

import math
import sys

import casacore.tables
import erfa
import numpy as np

TABLE = "/usr/share/casacore/data/ephemerides/DE405"


class DE405:
    def __init__(self):
        t = casacore.tables.table(TABLE, ack=False)
        self.mjd0 = t.getkeyword("MJD0")
        self.step = t.getkeyword("dMJD")
        self.au = t.getkeyword("AU")
        self.emrat = t.getkeyword("EMRAT")
        d = np.array(t.getcolkeywords("x")["Description"]).reshape(3, 13)
        self.layout = [(int(d[0, k]) - 3, int(d[1, k]), int(d[2, k])) for k in range(13)]
        self.records = t.getcol("x")
        # Each row's MJD is where its 32 days begin.
        self.starts = t.getcol("MJD")
        t.close()

    def state(self, body, mjd):
        """Position (km) of DE405 item body (0 Mercury .. 8 Pluto, 9 geocentric Moon, 10 Sun)."""
        row = int((mjd - self.starts[0]) // self.step)
        row = min(max(row, 0), len(self.records) - 1)
        start = self.starts[row]
        offset, n, sub = self.layout[body]
        span = self.step / sub
        j = min(int((mjd - start) // span), sub - 1)
        x = 2.0 * (mjd - start - j * span) / span - 1.0
        c = self.records[row][offset + j * 3 * n: offset + (j + 1) * 3 * n].reshape(3, n)
        return np.polynomial.chebyshev.chebval(x, c.T)

    def earth(self, mjd):
        emb = self.state(2, mjd)
        moon = self.state(9, mjd)
        return emb - moon / (1.0 + self.emrat)

    def barycentric(self, name, mjd):
        if name == "Sun":
            return self.state(10, mjd)
        if name == "Moon":
            return self.earth(mjd) + self.state(9, mjd)
        index = {"Mercury": 0, "Venus": 1, "Mars": 3, "Jupiter": 4, "Saturn": 5, "Uranus": 6,
                 "Neptune": 7, "Pluto": 8}[name]
        return self.state(index, mjd)


C_KM_PER_DAY = 299792.458 * 86400.0
BODIES = ["Sun", "Mercury", "Venus", "Mars", "Jupiter", "Saturn", "Uranus", "Neptune", "Pluto",
          "Moon"]


def main(out_path):
    de = DE405()
    eps0 = 84381.448 / 3600.0 * math.pi / 180.0
    to_ecliptic = np.array([[1, 0, 0], [0, math.cos(eps0), math.sin(eps0)],
                            [0, -math.sin(eps0), math.cos(eps0)]])
    # 1960 Jan 1 to 2059 Dec 1, about every 100.3 days (365 dates).
    first = 36934.0
    dates = [first + k * 100.3 for k in range(365)]
    with open(out_path, "w") as out:
        out.write("# DE405 reference positions for the body tests; made by "
                  "tools/oracles/de405_reference.py\n")
        out.write("# columns: JD(TT); then x y z (AU, geocentric astrometric, true equator and "
                  "equinox of date; the Moon relative to the Earth at t - light time) of " +
                  " ".join(BODIES) +
                  "; then Pluto heliocentric geometric x y z (AU, ecliptic J2000)\n")
        for mjd in dates:
            earth = de.earth(mjd)
            npb = erfa.pnm80(2400000.5, mjd)
            row = [mjd + 2400000.5]
            for name in BODIES:
                tau = 0.0
                for _ in range(4):
                    if name == "Moon":
                        # The lunar theory's quantity: the Moon relative to the Earth's centre
                        # at the light-time corrected instant (the Earth's own motion during
                        # those 1.3 seconds, up to 40 km, is not part of it).
                        v = de.state(9, mjd - tau)
                    else:
                        v = de.barycentric(name, mjd - tau) - earth
                    tau = np.linalg.norm(v) / C_KM_PER_DAY
                row.extend(npb @ (v / de.au))
            pluto = (de.barycentric("Pluto", mjd) - de.state(10, mjd)) / de.au
            row.extend(to_ecliptic @ pluto)
            out.write(" ".join("%.9f" % row[0] if i == 0 else "%.15e" % x
                               for i, x in enumerate(row)) + "\n")


if __name__ == "__main__":
    main(sys.argv[1] if len(sys.argv) > 1 else "bodies/tests/data/de405_reference.txt")
