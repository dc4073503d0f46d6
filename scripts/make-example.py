#!/usr/bin/env python3
"""Writes the rows of the sample project (a water supply and drainage
take-off of a six-storey residential building) as a rows file on stdout.
Every coded row is an item of the sample quota library
(data/make-samples.py) with its code, name and unit.
With --sets it writes the same rows as the cells a user types instead;
scripts/make-example.sh types them through the engine into
examples/给排水工程示例.AZD."""
import random
import sys

rnd = random.Random(2026)
rows = []


def row(code="", place="", name="", unit="", formula="", mult="", var="", remark=""):
    rows.append([code, place, name, unit, formula, mult, "", "", var, remark])


def num(lo, hi, d=1):
    return f"{rnd.uniform(lo, hi):.{d}f}"


floors = ["一层", "二层", "三层", "四层", "五层", "六层"]

# ---------------------------------------------------------------- 给水系统
row("*", "", "给水系统")
row("**", "引入管", "室外至水表井")
row("", "", "引入管小计", "", "SUB")
row("8-91", "室外", "室外镀锌钢管 螺纹连接 公称直径 DN50", "10m", "12.5+3.2[室外埋地]", "", "YR1")
row("8-246", "水表井", "闸阀 DN50", "个", "2")
row("8-368", "水表井", "水表 DN50", "组", "1")
row("11-1", "室外", "管道刷防锈漆一遍", "10m2", "3.14*0.06*YR1*10[外径0.06]")
row("**", "立管", "给水立管 JL-1~JL-4")
row("", "", "立管小计", "", "SUB")
for i in range(1, 5):
    row("8-231", f"JL-{i}", "PPR给水管 De32 热熔连接", "m",
        f"3.0*6+0.8+{num(0.3, 1.2)}[层高×层数+埋深]", "", f"JL{i}")
row("8-242", "立管", "截止阀 DN32", "个", "4")
row("11-1", "立管", "管道刷防锈漆一遍", "10m2", "3.14*0.032*SUM(JL)[外径0.032]")
for fl in floors:
    row("**", fl, "给水支管")
    row("", "", f"{fl}给水小计", "", "SUB")
    for unit_no in range(1, 5):
        place = f"{fl}{unit_no}户"
        row("8-230", place, "PPR给水管 De25 热熔连接", "m",
            f"({num(2.0, 4.5)}+{num(1.0, 3.0)})*2+{num(0.5, 1.5)}[厨房+卫生间]", "",
            f"Z{'ABCDEF'[floors.index(fl)]}{unit_no}")
        row("8-229", place, "PPR给水管 De20 热熔连接", "m", f"{num(1.2, 3.5)}+{num(0.8, 2.0)}[支管]")
        row("8-364", place, "水表 DN20", "组", "1")
        row("8-240", place, "截止阀 DN20", "个", "2")
        if unit_no % 2 == 0:
            row("8-238", place, "角阀 DN15", "个", "3", "", "", "洗脸盆 坐便器 洗涤盆")
    row("", fl, "本层De25支管合计", "m", f"SUMJ(Z{'ABCDEF'[floors.index(fl)]})", "", "", "不计价")
row("**", "", "管道试验")
row("8-380", "", "管道消毒冲洗 DN50以内", "100m", "SUM(Z)+SUM(JL)+YR1*10")

# ---------------------------------------------------------------- 排水系统
row("*", "", "排水系统")
row("**", "立管", "排水立管 WL-1~WL-4")
row("", "", "排水立管小计", "", "SUB")
for i in range(1, 5):
    row("8-157", f"WL-{i}", "UPVC排水管 De110 粘接", "10m",
        f"3.0*6+1.5+{num(0.5, 1.5)}[伸顶通气]", "", f"WL{i}")
    row("8-170", f"WL-{i}", "立管检查口", "个", "3[一、三、六层]")
row("8-176", "立管", "伸缩节 De110", "个", "6*4[每层一个]")
for fl in floors:
    row("**", fl, "排水横支管")
    row("", "", f"{fl}排水小计", "", "SUB")
    row("8-156", fl, "UPVC排水管 De75 粘接", "10m", f"({num(1.0, 2.5)}+{num(0.8, 1.8)})*4[四户]")
    row("8-155", fl, "UPVC排水管 De50 粘接", "10m", f"{num(1.0, 2.0)}*4+{num(0.5, 1.5)}*4")
    row("8-447", fl, "地漏 DN50", "个", "2*4[卫生间+阳台]")
    row("8-452", fl, "存水弯 De50", "个", "4")
    row("8-157", fl, "UPVC排水管 De110 粘接", "10m", "SUJ", "", "", "横干管")
    row("", "卫生间", "", "", f"{num(1.5, 3.0)}+0.5[含弯头]")
    row("&", "图注", "", "", "3.6[另计，不并入]")
    row("", "厨房", "", "", f"{num(1.0, 2.5)}")
row("**", "出户管", "排出管至检查井")
row("8-157", "室外", "UPVC排水管 De110 粘接", "10m", "(6.5+4.2+5.8+7.1)[至检查井]")
row("8-501", "室外", "砖砌检查井 Φ700", "座", "4")
row("8-390", "", "排水管道灌水试验", "100m", "SUM(WL)*10[立管总长]")
row("8-391", "", "排水管道通球试验", "100m", "SUMU(1)*100[同灌水试验]")

# ---------------------------------------------------------------- 刷油
row("*", "", "刷油防腐")
row("**", "", "管道刷油")
row("11-4", "明装", "管道刷银粉漆两遍", "10m2", "3.14*0.025*SUM(Z)*0.3[明装部分按30%]")
row("11-5", "埋地", "管道刷沥青漆两遍", "10m2", "3.14*0.06*YR1*10")

# ---------------------------------------------------------------- 卫生器具
row("*", "", "卫生器具")
row("**", "", "卫生器具安装")
row("", "", "卫生器具小计", "", "SUB")
row("8-401", "卫生间", "洗脸盆 冷热水", "组", "1", "24", "", "每户1组")
row("8-420", "卫生间", "坐便器 连体水箱", "套", "1", "24")
row("8-410", "厨房", "洗涤盆 单嘴", "组", "1", "24")
row("8-430", "卫生间", "淋浴器 冷热水", "组", "1", "24")
row("8-440", "阳台", "洗衣机龙头 DN15", "个", "1", "24")

if "--sets" in sys.argv:
    # Every cell as the user types it, row by row and left to right, as
    # arguments of "quantor-cli edit": NUL-separated "--set" "COL,ROW=TEXT".
    # 小计 and 工程量 (columns 7 and 8) are the calculation's.
    out = []
    for number, r in enumerate(rows, start=1):
        for col, text in enumerate(r, start=1):
            if text and col not in (7, 8):
                out += ["--set", f"{col},{number}={text}"]
    sys.stdout.write("\0".join(out) + "\0")
else:
    for r in rows:
        while r and r[-1] == "":
            r.pop()
        print("\t".join(r))
