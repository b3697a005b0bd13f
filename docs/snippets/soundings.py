import pandas as pd
soundings = pd.read_csv("month.soundings.csv", parse_dates=["time"], index_col="time",
                        dtype={"hourly": "Int64"}).sort_index()
daily_foF2 = soundings["foF2"].resample("1D").median()  # over every sounding, not only the hourly ones
chosen = soundings[soundings["hourly"].notna()]         # the soundings that supply the hourly values
flagged_foF2 = soundings["foF2_letter"].eq("/")         # letters are "/" or empty (NaN)
qualifying_foF2 = soundings["foF2_qualifying"]        # SAO 4 letters of groups 54 and 55; NaN where none
