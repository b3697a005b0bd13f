import pandas as pd
stats = pd.read_csv("month.csv", dtype={"code": str})
