#!/usr/bin/env python3
"""Writes a formatted-text document of about SIZE megabytes for the RTF to HTML benchmark.

    python3 bench/make_rtf.py [SIZE_MB] [OUTPUT]      (defaults: 10, bench-input.rtf)

The document looks like what the editor saves: a font table, a colour table, paragraphs with
alignment, bold, italic, underline, faces, sizes and colours, Czech letters as \\'hh escapes,
bullet lists and now and then a small picture. The same SIZE always gives the same file.
"""
import random
import sys

WORDS = ("editor soubor text převod stránka odstavec písmo barva seznam obrázek "
         "tabulka řádek znak formát dokument výsledek okno nástroj příkaz zpráva").split()


def escape(word):
    out = []
    for ch in word:
        b = ch.encode("cp1250")[0]
        out.append(ch if b < 0x80 else "\\'%02x" % b)
    return "".join(out)


def paragraph(rnd):
    parts = [rnd.choice(["\\pard", "\\pard\\qc", "\\pard\\qr", "\\pard\\ql"])]
    parts.append("\\cf%d\\f%d\\fs%d " % (rnd.randint(0, 3), rnd.randint(0, 2),
                                        rnd.choice([18, 20, 21, 24, 28])))
    for _ in range(rnd.randint(8, 40)):
        word = escape(rnd.choice(WORDS))
        style = rnd.random()
        if style < 0.08:
            word = "\\b %s\\b0 " % word
        elif style < 0.14:
            word = "\\i %s\\i0 " % word
        elif style < 0.18:
            word = "\\ul %s\\ulnone " % word
        elif style < 0.20:
            word = "\\cf%d %s\\cf0 " % (rnd.randint(1, 3), word)
        parts.append(word + " ")
    parts.append("\\par\r\n")
    return "".join(parts)


def bullets(rnd):
    items = ["\\pard{\\pntext\\f3\\'B7\\tab}{\\*\\pn\\pnlvlblt\\pnf3\\pnindent0{\\pntxtb\\'B7}}"
             "\\fi-720\\li720 "]
    for i in range(rnd.randint(2, 6)):
        if i:
            items.append("{\\pntext\\f3\\'B7\\tab}")
        items.append(" ".join(escape(rnd.choice(WORDS)) for _ in range(5)) + "\\par\r\n")
    return "".join(items)


def picture(rnd):
    data = "".join("%02x" % rnd.randint(0, 255) for _ in range(rnd.randint(200, 800)))
    lines = "\r\n".join(data[i:i + 128] for i in range(0, len(data), 128))
    return ("{\\pict\\wmetafile8\\picw2000\\pich1000\\picwgoal%d\\pichgoal%d \r\n%s}"
            % (rnd.randint(300, 3000), rnd.randint(300, 3000), lines))


def main():
    size_mb = float(sys.argv[1]) if len(sys.argv) > 1 else 10
    output = sys.argv[2] if len(sys.argv) > 2 else "bench-input.rtf"
    rnd = random.Random(1250)
    target = int(size_mb * 1024 * 1024)
    chunks = ["{\\rtf1\\ansi\\ansicpg1250\\deff0\\deflang1029"
              "{\\fonttbl{\\f0\\fswiss\\fcharset238 Arial CE;}"
              "{\\f1\\froman\\fcharset238 Times New Roman CE;}{\\f2\\fmodern Courier New;}"
              "{\\f3\\fnil\\fcharset2 Symbol;}}\r\n"
              "{\\colortbl ;\\red255\\green0\\blue0;\\red0\\green128\\blue0;"
              "\\red0\\green0\\blue255;}\r\n"
              "\\viewkind4\\uc1\\pard\\lang1029\\f0\\fs20 "]
    size = len(chunks[0])
    while size < target:
        r = rnd.random()
        chunk = bullets(rnd) if r < 0.1 else picture(rnd) + "\\par\r\n" if r < 0.12 \
            else paragraph(rnd)
        chunks.append(chunk)
        size += len(chunk)
    chunks.append("}\r\n")
    with open(output, "w", encoding="ascii", newline="") as f:
        f.write("".join(chunks))


if __name__ == "__main__":
    main()
