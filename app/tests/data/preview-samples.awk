# Reads ImageMagick's txt: form of the 240 x 120 preview; prints one line per row of samples:
# the lit pixels around each of the eleven sample centres, then the lit pixels on the line
# halfway below the row.
/^#/ { next }
{
    split($1, p, /[,:]/); x = p[1] + 0; y = p[2] + 0
    c = $0; sub(/^[^(]*\(/, "", c); sub(/\).*/, "", c); split(c, v, ",")
    lit = v[1] + v[2] + v[3] >= 48
    if (!lit) next
    for (r = 1; r <= 5; r++) {
        if (y == 20 * r + 10) between[r]++
        if (y < 20 * r - 4 || y > 20 * r + 4) continue
        for (i = 0; i <= 10; i++)
            if (x >= 16 + 20 * i && x <= 24 + 20 * i) around[r, i]++
    }
}
END {
    for (r = 1; r <= 5; r++) {
        line = ""
        for (i = 0; i <= 10; i++) line = line (around[r, i] + 0) " "
        print line (between[r] + 0)
    }
}
