import pandas as pd
whole = ["slot", "offset_minutes", "h'F", "h'F2", "h'E", "h'Es"]  # whole numbers, empty where nothing was chosen
hourly = pd.read_csv("month.hourly.csv", parse_dates=["date", "datetime"], dtype={c: "Int64" for c in whole})
