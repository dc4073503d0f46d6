#!/usr/bin/python3
# Prints what a spreadsheet client reads from a workbook we wrote, as JSON:
# per sheet its name, every cell text, merges, column widths and hidden
# columns, row heights (twips), and the look of a few cells.
import json
import sys


def read_xls(path):
    import xlrd
    book = xlrd.open_workbook(path, formatting_info=True)
    sheets = []
    for s in book.sheets():
        def look(r, c):
            xf = book.xf_list[s.cell_xf_index(r, c)]
            font = book.font_list[xf.font_index]
            return {"font": font.name, "points": font.height / 20,
                    "format": book.format_map[xf.format_key].format_str,
                    "border": [xf.border.left_line_style, xf.border.right_line_style,
                               xf.border.top_line_style, xf.border.bottom_line_style],
                    "h": {0: "general", 2: "centre", 3: "right"}.get(xf.alignment.hor_align, "other"),
                    "vcentre": xf.alignment.vert_align == 1, "wrap": bool(xf.alignment.text_wrapped)}
        sheets.append({
            "name": s.name,
            "cells": [[s.cell_value(r, c) for c in range(s.ncols)] for r in range(s.nrows)],
            "merges": [[c0, r0, c1 - 1, r1 - 1] for r0, r1, c0, c1 in s.merged_cells],
            "widths": [s.colinfo_map[c].width for c in sorted(s.colinfo_map)],
            "hidden": [c for c in sorted(s.colinfo_map) if s.colinfo_map[c].hidden],
            "heights": {str(r): s.rowinfo_map[r].height for r in s.rowinfo_map},
            "defaultHeight": s.default_row_height,
            "looks": {"%d,%d" % (c, r): look(r, c) for r in range(min(s.nrows, 5)) for c in range(s.ncols)},
        })
    return sheets


def read_xlsx(path):
    import openpyxl
    from openpyxl.utils import get_column_letter
    book = openpyxl.load_workbook(path)
    sheets = []
    for s in book.worksheets:
        def look(r, c):
            cell = s.cell(row=r + 1, column=c + 1)
            b = cell.border
            return {"font": cell.font.name, "points": cell.font.sz, "format": cell.number_format,
                    "border": [1 if x.style == "thin" else 0 for x in (b.left, b.right, b.top, b.bottom)],
                    "h": {None: "general", "general": "general", "center": "centre", "right": "right"}.get(
                        cell.alignment.horizontal, "other"),
                    "vcentre": cell.alignment.vertical == "center", "wrap": bool(cell.alignment.wrap_text)}
        ncols = s.max_column
        sheets.append({
            "name": s.title,
            "cells": [["" if s.cell(row=r, column=c).value is None else s.cell(row=r, column=c).value
                       for c in range(1, ncols + 1)] for r in range(1, s.max_row + 1)],
            "merges": sorted([[m.min_col - 1, m.min_row - 1, m.max_col - 1, m.max_row - 1]
                              for m in s.merged_cells.ranges]),
            "widths": [round(s.column_dimensions[get_column_letter(c)].width * 256)
                       for c in range(1, ncols + 1)],
            "hidden": [c - 1 for c in range(1, ncols + 1) if s.column_dimensions[get_column_letter(c)].hidden],
            "heights": {str(r - 1): round(d.height * 20) for r, d in s.row_dimensions.items() if d.height},
            "defaultHeight": round(s.sheet_format.defaultRowHeight * 20),
            "looks": {"%d,%d" % (c, r): look(r, c) for r in range(min(s.max_row, 5)) for c in range(ncols)},
        })
    return sheets


path = sys.argv[1]
print(json.dumps(read_xlsx(path) if path.endswith(".xlsx") else read_xls(path), ensure_ascii=False))
