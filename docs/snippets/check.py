"""Checks the page's pandas snippets against the exports of the sample month, in the folder that holds them.

Usage: check.py exports.md JUNE SAO4   (run in the folder of month.csv, month.hourly.csv and month.soundings.csv;
                                      JUNE, a folder beside them, holds the month.soundings.csv and
                                      month.hourly.csv of the page's example rows, made from records in the
                                      reverse order; SAO4 the
                                      month.soundings.csv of the sample month written as SAO 4 records)

First every ```python and ```r block of the page must be one of the snippet files beside this script, word for
word, and every snippet file must be shown; then the pandas snippets run in the page's order, in one namespace,
and what the page says they give is asserted.
"""
import math
import os
import pathlib
import re
import sys

HERE = pathlib.Path(__file__).resolve().parent
PYTHON_SNIPPETS = ["statistics.py", "hourly.py", "median.py", "soundings.py"]
R_SNIPPETS = ["statistics.R", "hourly.R", "median.R"]


def readme_blocks(readme):
    return re.findall(r"^```(?:python|r)\n(.*?)^```$", readme.read_text(), re.S | re.M)


def check_readme_shows_the_snippets(readme):
    blocks = readme_blocks(readme)
    snippets = {name: (HERE / name).read_text() for name in PYTHON_SNIPPETS + R_SNIPPETS}
    for block in blocks:
        assert block in snippets.values(), "a snippet of the page that no file holds:\n" + block
    for name, text in snippets.items():
        assert text in blocks, name + " is not in the page as it stands in the file"


def run_snippets():
    namespace = {}
    for name in PYTHON_SNIPPETS:
        exec(compile((HERE / name).read_text(), name, "exec"), namespace)
    return namespace


def same(a, b):
    return (math.isnan(a) and math.isnan(b)) or a == b


def close(a, b):
    """The same but for the rounding of a float mean: (3.1 + 3.3) / 2 is 3.2000000000000006."""
    return (math.isnan(a) and math.isnan(b)) or abs(a - b) < 1e-9


def stored_scale(text_values):
    """10 to the number of decimals the CSV writes for a characteristic: its scale factor."""
    decimals = {len(v.split(".")[1]) if "." in v else 0 for v in text_values if v}
    assert len(decimals) == 1, decimals
    return 10 ** decimals.pop()


def check_statistics(ns):
    pd = ns["pd"]
    stats = ns["stats"]
    assert len(stats) == 14 * 24
    assert stats["code"].iloc[0] == "00" and stats["code"].map(type).eq(str).all()
    assert stats["flagged"].dtype == bool
    assert stats["count"].dtype == "int64" and stats["hour"].dtype == "int64"
    few = stats["count"] < 10
    assert stats.loc[few, "upper_decile"].isna().all() and stats.loc[~few, "upper_decile"].notna().all()
    flagged = stats[stats.flagged]
    assert len(flagged) == stats["flagged"].sum() and flagged["flagged"].all()
    assert pd.api.types.is_float_dtype(stats["median"])


def check_hourly(ns):
    pd = ns["pd"]
    hourly = ns["hourly"]
    assert len(hourly) == 31 * 24
    for column in ["slot", "offset_minutes", "h'F", "h'F2", "h'E", "h'Es"]:
        assert str(hourly[column].dtype) == "Int64", column
        assert hourly[column].isna().any(), column  # empty cells stay <NA>, the column integer
    assert hourly["hour"].dtype == "int64"
    assert pd.api.types.is_datetime64_any_dtype(hourly["date"])
    marked = hourly["foF2_letter"] == "/"
    assert marked.dtype == bool and marked.sum() > 0
    assert hourly.loc[marked, "foF2"].notna().all()
    check_datetime(pd, hourly)


def check_datetime(pd, hourly):
    """datetime in UTC, empty where no sounding was chosen, the full hour plus offset_minutes and the seconds."""
    assert str(hourly["datetime"].dtype) == "datetime64[ns, UTC]"
    chosen = hourly["slot"].notna()
    assert chosen.any() and (hourly["datetime"].isna() == ~chosen).all()
    rows = hourly[chosen]
    assert (rows["datetime"].dt.strftime("%H:%M:%S") == rows["time"]).all()
    full_hour = rows["date"].dt.tz_localize("UTC") + pd.to_timedelta(rows["hour"], unit="h")
    seconds = rows["time"].str[-2:].astype(int)
    expected = full_hour + pd.to_timedelta(rows["offset_minutes"].astype(int) * 60 + seconds, unit="s")
    assert (rows["datetime"] == expected).all()


def check_median(ns, csv_folder):
    pd = ns["pd"]
    np = ns["np"]
    stats = ns["stats"]
    hourly = ns["hourly"]
    fof2 = stats[stats.characteristic == "foF2"].set_index("hour")["median"]
    medians = ns["fof2_median"].reindex(range(24))
    assert all(same(medians[h], fof2[h]) for h in range(24)), (medians, fof2)
    plain = hourly.groupby("hour")["foF2"].median()
    assert close(plain[6], 3.15) and medians[6] == 3.1, (plain[6], medians[6])

    # The same line reproduces every characteristic's median, each in its own stored unit; count where pandas' plain
    # median differs.
    text = pd.read_csv(csv_folder / "month.hourly.csv", dtype=str, keep_default_na=False)
    differ = 0
    for name, rows in stats.groupby("characteristic", sort=False):
        scale = stored_scale(text[name])
        values = hourly[name].astype("float64")
        program = np.trunc((values * scale).round().groupby(hourly["hour"]).median()) / scale
        program = program.reindex(range(24))
        expected = rows.set_index("hour")["median"]
        assert all(same(program[h], expected[h]) for h in range(24)), name
        plain = values.groupby(hourly["hour"]).median().reindex(range(24))
        differ += sum(not close(plain[h], expected[h]) for h in range(24))
    assert differ == 32, differ


def check_soundings(ns):
    pd = ns["pd"]
    soundings = ns["soundings"]
    hourly = ns["hourly"]
    assert str(soundings.index.dtype) == "datetime64[ns, UTC]" and soundings.index.is_monotonic_increasing
    # One row per stored sounding: more than the hourly ones, and exactly one for each hour that has a sounding.
    chosen = ns["chosen"]
    assert str(chosen["hourly"].dtype) == "Int64"
    assert len(chosen) == hourly["slot"].notna().sum() and len(soundings) > len(chosen)
    assert sorted(zip(pd.to_datetime(chosen["date"]), chosen["hourly"])) == sorted(
        zip(hourly.loc[hourly["slot"].notna(), "date"], hourly.loc[hourly["slot"].notna(), "hour"]))
    # A sounding is filed under the day it was taken on, but one from 23:55 on, filed under the next day.
    taken = soundings.index.tz_localize(None).normalize()
    late = (soundings.index.hour == 23) & (soundings.index.minute >= 55)
    filed = pd.to_datetime(soundings["date"])
    assert (filed - taken == late * pd.Timedelta(days=1)).all()
    assert len(ns["daily_foF2"]) >= 31 and pd.api.types.is_float_dtype(ns["daily_foF2"])
    flagged = ns["flagged_foF2"]
    assert flagged.dtype == bool and flagged.sum() >= (hourly["foF2_letter"] == "/").sum() > 0
    assert ns["qualifying_foF2"].isna().all()  # older records give no letters


def snippet_in(folder, name):
    """The names that the snippet `name` defines, run in `folder`."""
    ns = {}
    cwd = pathlib.Path.cwd()
    try:
        os.chdir(folder)
        exec(compile((HERE / name).read_text(), name, "exec"), ns)
    finally:
        os.chdir(cwd)
    return ns


def check_soundings_of_sao4(folder):
    """The soundings snippet on the sample month written as SAO 4 records: their qualifying letters show."""
    letters = snippet_in(folder, "soundings.py")["qualifying_foF2"]
    assert letters.notna().any() and letters.dropna().map(lambda v: isinstance(v, str) and len(v) == 1).all()


def check_soundings_out_of_order(folder):
    """The soundings snippet on the month of the page's example rows, whose records come in the reverse order."""
    ns = snippet_in(folder, "soundings.py")
    pd = ns["pd"]
    raw = pd.read_csv(folder / "month.soundings.csv", parse_dates=["time"])
    soundings = ns["soundings"]
    assert len(soundings) == len(raw) == 20 and not raw["time"].is_monotonic_increasing
    assert str(soundings.index.dtype) == "datetime64[ns, UTC]" and soundings.index.is_monotonic_increasing
    # The slice of the page: 23:57 of 1 June, filed under 2 June, and 00:04 of 2 June.
    night = soundings.loc["2024-06-01 23:00":"2024-06-02 01:00"]
    assert [t.strftime("%d %H:%M") for t in night.index] == ["01 23:57", "02 00:04"], night.index
    assert list(night["date"]) == ["2024-06-02", "2024-06-02"] and list(night["hourly"].astype(object)) == [0, pd.NA]
    assert len(ns["chosen"]) == 16
    letters = set(soundings["foF2_letter"].dropna())
    assert letters == {"/"} and ns["flagged_foF2"].sum() == 1, letters


def check_hourly_evening_before(folder):
    """The hourly snippet on the month of the page's example rows: 23:57 of 1 June serves 0 UT of 2 June."""
    ns = snippet_in(folder, "hourly.py")
    pd = ns["pd"]
    hourly = ns["hourly"]
    check_datetime(pd, hourly)
    row = hourly[(hourly["date"] == "2024-06-02") & (hourly["hour"] == 0)].iloc[0]
    assert row["time"] == "23:57:00" and row["offset_minutes"] == -3, row
    assert row["datetime"] == pd.Timestamp("2024-06-01 23:57:00", tz="UTC"), row["datetime"]


def main():
    readme = pathlib.Path(sys.argv[1])
    check_readme_shows_the_snippets(readme)
    ns = run_snippets()
    check_statistics(ns)
    check_hourly(ns)
    check_median(ns, pathlib.Path.cwd())
    check_soundings(ns)
    check_soundings_out_of_order(pathlib.Path(sys.argv[2]))
    check_hourly_evening_before(pathlib.Path(sys.argv[2]))
    check_soundings_of_sao4(pathlib.Path(sys.argv[3]))
    print("pandas snippets: as the page says")


main()
